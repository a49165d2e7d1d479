#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace rd {

class Transform;

/// The pop-up that announces a skin won on the wheel: it grows in and goes after 2 s.
class UIReceiveSkin : public Behaviour {
public:
    Image* _imgSkin = nullptr;
    Transform* _center = nullptr;

    void Show(SpritePtr sprite);

private:
    void Hide();
};

}  // namespace rd
