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

}  // namespace rd
