/*
 * Gives a button a daily allowance that survives restarts. OnEnable decides whether a new day has
 * begun, then refills or reloads _curCount, and ClickMe spends from that value, so OnEnable has to
 * run first. The count is saved on a refill and on each use, the date on each showing.
 */
#include "meta/ButtonDayCount.h"

#include "persistence/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rd {

std::string ButtonDayCount::KeyTime() const {
    return PrefKeys::ButtonDayTime + gameObject().name();
}
std::string ButtonDayCount::KeyCount() const {
    return PrefKeys::ButtonDayCount + gameObject().name();
}

void ButtonDayCount::Awake() {
    _btn = GetComponent<Button>();
}

void ButtonDayCount::OnEnable() {
    std::string stored = PlayerPrefs::GetString(KeyTime(), "");
    bool newDay = stored.empty();
    if (!newDay) {
        std::optional<DateTime> shown = Clock::Parse(stored);
        if (!shown) {
            // An unreadable day would fail the same way on every showing; start a new day instead.
            Log::Warning("ButtonDayCount " + gameObject().name() + ": the stored day \"" + stored +
                         "\" cannot be read; a new day starts");
            newDay = true;
        } else {
            newDay = Clock::DayOfMonth(*shown) != Clock::DayOfMonth(Clock::Now());
        }
    }
    if (newDay) {
        _curCount = _numberPerDay;
        PlayerPrefs::SetInt(KeyCount(), _curCount);
    } else {
        // Same day: carry on from the saved count, so hiding and showing the button does not
        // refill it.
        _curCount = PlayerPrefs::GetInt(KeyCount(), 5);
    }
    if (_tmpCount) _tmpCount->SetText(std::to_string(_curCount) + " left");
    if (_btn) _btn->SetInteractable(_curCount >= 1);
    // Written last because the comparison above needs the previous showing's date. From here on,
    // today is the reference.
    PlayerPrefs::SetString(KeyTime(), Clock::Format(Clock::Now()));
}

void ButtonDayCount::ClickMe() {
    --_curCount;
    if (_tmpCount) _tmpCount->SetText(std::to_string(_curCount) + " left");
    // Saved at once, so a use is kept even if the game closes right after the tap.
    PlayerPrefs::SetInt(KeyCount(), _curCount);
    if (_curCount == 0 && _btn) _btn->SetInteractable(false);
}

}  // namespace rd
