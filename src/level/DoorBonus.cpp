/*
 * Implements a door that shows its arithmetic operation as a label and applies it to a number.
 * SetUp and ProcessValue switch on the same _typeBonus, so a new operation needs a case in both.
 */
#include "level/DoorBonus.h"

#include "base/Saturating.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rd {

void DoorBonus::SetUp() {
    if (!_tmp) return;
    const char* symbol = nullptr;
    switch (_typeBonus) {
        case TypeBonus::Multiple:
            symbol = "x";
            break;
        case TypeBonus::Divide:
            symbol = "\xC3\xB7";
            break;  // ÷
        case TypeBonus::Add:
            symbol = "+";
            break;
        case TypeBonus::Subtract:
            symbol = "-";
            break;
    }
    if (symbol) _tmp->SetText(symbol + std::to_string(_value));
}

// Leaves the door unchanged and returns the new number.
int32_t DoorBonus::ProcessValue(int32_t initValue) const {
    int32_t result = initValue;
    switch (_typeBonus) {
        case TypeBonus::Multiple:
            result = Saturating::Mul(initValue, _value);
            break;
        case TypeBonus::Divide:
            result = Saturating::Div(initValue, _value);
            break;
        case TypeBonus::Add:
            result = Saturating::Add(initValue, _value);
            break;
        case TypeBonus::Subtract:
            result = Saturating::Sub(initValue, _value);
            break;
    }
    // A subtraction can go below zero: 20 through a "-30" door gives -10, returned as 0.
    return result < 0 ? 0 : result;
}

void DoorBonus::Break() {
    gameObject().SetActive(false);
    // The label is switched off by itself, so it disappears even when its object is not a child of
    // the door.
    if (_tmp) _tmp->gameObject().SetActive(false);
}

}  // namespace rd
