#pragma once
// Keys of the key-value preferences store (PlayerPrefs); values absent read as the defaults
// given here.
namespace rd {

struct PrefKeys {
    /// int 0/1, default 0: a rating prompt has been answered or the review was requested.
    static constexpr const char* IS_RATE = "IS_RATE";
    /// string, default "": local date-time of the last daily-reward claim.
    static constexpr const char* DayClaimDailyReward = "DayClaimDailyReward";
    /// int, default 0: index of the next reward day.
    static constexpr const char* CurrenRewardDay = "CurrenRewardDay";
    /// + button object name; string, default "": when the timed button unlocks again.
    static constexpr const char* ButtonClockCount = "ButtonClockCount";
    /// + button object name; string, default "": when the button was last shown.
    static constexpr const char* ButtonDayTime = "ButtonDayTime";
    /// + button object name; int, default 5: presses left today.
    static constexpr const char* ButtonDayCount = "ButtonDayCount";
    /// + milestone spin count; int 0/1, default 0: milestone reward collected.
    static constexpr const char* ButtonRewardSpin_ = "ButtonRewardSpin_";
    /// float seconds, default 45.
    static constexpr const char* TimeShowAds = "TimeShowAds";
    /// int, default 1.
    static constexpr const char* CanShowAd = "CanShowAd";
};

}  // namespace rd
