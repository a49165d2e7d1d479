#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace rd {

class Button;
class Text;

/// Limits a button to a number of uses per calendar day and shows the uses left.
class ButtonDayCount : public Behaviour {
public:
    int32_t _numberPerDay = 5;
    Text* _tmpCount = nullptr;
    Button* _btn = nullptr;  ///< the button on the same object
    int32_t _curCount = 0;

    void Awake() override;
};

}  // namespace rd
