#pragma once
// A button locked for some hours after each use, showing the time left ("3h59m"). The lock end
// lives in the preferences under "ButtonClockCount" + the object's name.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"

namespace rd {

class Button;
class GameObject;
class Text;

class ButtonClockCount : public Behaviour {
public:
    int32_t _hoursUnlock = 4;
    GameObject* _clockBoard = nullptr;  ///< the countdown, shown while locked
    Text* _tmpClock = nullptr;
    Button* _btn = nullptr;  ///< the button on the same object

    std::string Key() const;
    /// "<hours>h<minutes>m" of what is left, hours 0 … 23, no leading zeros.
    static std::string TimeLeftText(std::chrono::seconds left);

    void Awake() override;
    /// Unlocks once the stored end has passed; otherwise locks and shows the time left.
    void OnEnable() override;
    /// Starts the lock; bound to the button's tap beside the action it guards.
    void ClickMe();

private:
    void SetLocked(bool locked);
};

}  // namespace rd
