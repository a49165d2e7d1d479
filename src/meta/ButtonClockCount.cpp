/*
 * Locks a button for _hoursUnlock hours after a tap and remembers the lock across sessions by
 * storing the moment it ends. ClickMe writes that end, and OnEnable reads it back and compares it
 * with the clock. Both switch the button and the countdown board through SetLocked, and both
 * compute the text once rather than on a timer.
 */
#include "meta/ButtonClockCount.h"

#include "persistence/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rd {

std::string ButtonClockCount::Key() const {
    return PrefKeys::ButtonClockCount + gameObject().name();
}

// Negative time counts as zero and part minutes are dropped: 14399 s gives 14399 / 3600 = 3 and
// 239 % 60 = 59, so "3h59m".
std::string ButtonClockCount::TimeLeftText(std::chrono::seconds left) {
    long long total = left.count() < 0 ? 0 : left.count();
    long long hours = total / 3600 % 24;
    long long minutes = total / 60 % 60;
    return std::to_string(hours) + "h" + std::to_string(minutes) + "m";
}

void ButtonClockCount::Awake() {
    _btn = GetComponent<Button>();
}

void ButtonClockCount::SetLocked(bool locked) {
    if (_btn) _btn->SetInteractable(!locked);
    if (_clockBoard) _clockBoard->SetActive(locked);
}

void ButtonClockCount::OnEnable() {
    std::string stored = PlayerPrefs::GetString(Key(), "");
    if (stored.empty()) {
        SetLocked(false);
        return;
    }
    std::optional<DateTime> end = Clock::Parse(stored);
    if (!end) {
        // An unreadable end would keep the button as it is forever; unlock it instead.
        Log::Warning("ButtonClockCount " + gameObject().name() + ": the stored lock end \"" + stored +
                     "\" cannot be read; the button is unlocked");
        SetLocked(false);
        return;
    }
    // Milliseconds matter here: the cast truncates toward zero, so in whole seconds a lock that
    // ended 500 ms ago would give 0 and still count as running.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*end - Clock::Now());
    if (left.count() < 0) {
        SetLocked(false);
        return;
    }
    SetLocked(true);
    if (_tmpClock) _tmpClock->SetText(TimeLeftText(std::chrono::duration_cast<std::chrono::seconds>(left)));
}

void ButtonClockCount::ClickMe() {
    SetLocked(true);
    DateTime end = Clock::Now() + std::chrono::hours(_hoursUnlock);
    if (_tmpClock)
        _tmpClock->SetText(
            TimeLeftText(std::chrono::duration_cast<std::chrono::seconds>(end - Clock::Now())));
    PlayerPrefs::SetString(Key(), Clock::Format(end));
}

}  // namespace rd
