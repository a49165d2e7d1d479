#include <chrono>
#include <ctime>

#include "audio/SoundManager.h"
#include "meta/ButtonDayCount.h"
#include "meta/PanelDailyReward.h"
#include "meta/PanelSpin.h"
#include "meta/UIItemSpinReward.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace rd {
namespace {

int DayOfMonth(DateTime time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_mday;
}

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace

bool PanelDailyReward::CheckShow() const {
    std::string stored = PlayerPrefs::GetString(PrefKeys::DayClaimDailyReward, "");
    if (stored.empty()) return true;
    std::optional<DateTime> claimed = Clock::Parse(stored);
    if (!claimed) {
        Log::Warning("Daily reward: the stored claim date \"" + stored + "\" cannot be read; the reward is claimable");
        return true;
    }
    return DayOfMonth(*claimed) != DayOfMonth(Clock::Now());
}

void PanelDailyReward::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelDailyReward>();
    Click();
}

void PanelSpin::Close_Click() {
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioKeySpin);
    gameObject().SetActive(false);
    Click();
}

void UIItemSpinReward::Awake() {
    _icon = GetComponentInChildren<Image>(true);
    _tmp = GetComponentInChildren<Text>(true);
}

void ButtonDayCount::Awake() { _btn = GetComponent<Button>(); }

}  // namespace rd
