#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace rd {

class Text;

/// One slot label of the lucky-spin wheel: the first image and text label among its children.
class UIItemSpinReward : public Behaviour {
public:
    Image* _icon = nullptr;
    Text* _tmp = nullptr;

    void Awake() override;
    /// Picture at a uniform scale; the money text of `count`, or no label for 0.
    void Init(SpritePtr icon, float scaleIcon, int32_t count);
    /// The money text of `count`; the picture stays as it is.
    void Init(int32_t count);
};

}  // namespace rd
