#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Image;
class Transform;

/// The pop-up that announces a skin won on the wheel.
class UIReceiveSkin : public Behaviour {
public:
    Image* _imgSkin = nullptr;
    Transform* _center = nullptr;
};

}  // namespace rd
