#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace rd {

/// The reward wheel's arrow (a 2D trigger): remembers the value of the last sector under it.
class ArrowWheelBonus : public Behaviour {
public:
    int32_t CurrentValue() const { return m_currentValue; }
    void Start() override { m_currentValue = 1; }
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    int32_t m_currentValue = 1;
};

/// One sector of the reward wheel, tagged "WheelBonusItem", with a 2D collider.
class ItemWheelBonus : public Behaviour {
public:
    int32_t _value = 1;
    int32_t Value() const { return _value; }
};

}  // namespace rd
