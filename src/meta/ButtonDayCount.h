#pragma once
// A button usable a number of times per calendar day. Its state lives in the preferences under
// "ButtonDayTime" / "ButtonDayCount" + the object's name, so buttons on differently named
// objects count apart. Only the day of the month is compared: the 5th of a later month is the
// same day.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace rd {

class Button;
class Text;

class ButtonDayCount : public Behaviour {
public:
    int32_t _numberPerDay = 5;
    Text* _tmpCount = nullptr;
    Button* _btn = nullptr;  ///< the button on the same object
    int32_t _curCount = 0;

    std::string KeyTime() const;
    std::string KeyCount() const;

    void Awake() override;
    /// Grants a new day's uses on another day of the month, shows the uses left and records
    /// that the button was shown today.
    void OnEnable() override;
    /// Uses one; the button stops being tappable at exactly 0 left.
    void ClickMe();
};

}  // namespace rd
