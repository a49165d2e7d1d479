#pragma once
#include <string>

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

    /// Fills the bar to `val` (clamped to 0 … 1) and slides the arrow along `_range`.
    void Fill(float val);
    void SetText(const std::string& str);
};

}  // namespace rd
