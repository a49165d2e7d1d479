#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace rd {

/// One sector of the reward wheel, tagged "WheelBonusItem", with a 2D collider.
class ItemWheelBonus : public Behaviour {
public:
    int32_t _value = 1;
    int32_t Value() const { return _value; }
};

}  // namespace rd
