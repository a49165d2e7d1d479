#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Image;
class Text;

/// One slot label of the lucky-spin wheel: the first image and text label among its children.
class UIItemSpinReward : public Behaviour {
public:
    Image* _icon = nullptr;
    Text* _tmp = nullptr;

    void Awake() override;
};

}  // namespace rd
