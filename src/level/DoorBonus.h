#pragma once
#include "base/GameTypes.h"
#include "platform/core/Behaviour.h"

namespace rd {

class Text;

/// An arithmetic door of a bonus level. Its trigger is a child tagged "DoorBonus".
class DoorBonus : public Behaviour {
public:
    TypeBonus _typeBonus = TypeBonus::Add;
    int32_t _value = 0;
    Ref<Text> _tmp;

    void Start() override { SetUp(); }
    /// The label: "x3", "÷2", "+30", "-20".
    void SetUp();
    /// The door's operation on `initValue`, floored at 0; saturates instead of overflowing.
    int32_t ProcessValue(int32_t initValue) const;
    void Break();
};

}  // namespace rd
