#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class Image;
class RectTransform;
class Text;

/// The spin-count progress bar of the lucky spin.
class UIProgress : public Behaviour {
public:
    Image* _fill = nullptr;
    RectTransform* _arrow = nullptr;  ///< optional
    Vector2 _range{0.0f, 0.0f};       ///< arrow x at 0 and at 1
    Text* _tmp = nullptr;
};

}  // namespace rd
