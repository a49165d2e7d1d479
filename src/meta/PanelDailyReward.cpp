/*
 * Pays one reward per claim and keeps the progress in the player prefs: the index of the next
 * reward and the date of the last claim. Start loads the index and fills the tiles, and ActiveMe
 * uses the stored date to decide which claim buttons appear. Both claim paths run Pay first and
 * HandleAfterClaim second, an order that matters because Pay reads the index that HandleAfterClaim
 * then moves on.
 */
#include "meta/PanelDailyReward.h"

#include "audio/SoundManager.h"
#include "base/Saturating.h"
#include "core/GameMaster.h"
#include "meta/SkinConfig.h"
#include "meta/UIItemDailyReward.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/OrvexBridge.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

void Play(TypeSound sound) {
    if (SoundManager* sounds = SoundManager::I()) sounds->PlaySFX(sound);
}

void SetActive(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

bool PanelDailyReward::CheckShow() const {
    std::string stored = PlayerPrefs::GetString(PrefKeys::DayClaimDailyReward, "");
    if (stored.empty()) return true;
    std::optional<DateTime> claimed = Clock::Parse(stored);
    if (!claimed) {
        static std::string s_warned;  // once per bad value, not at every check
        if (s_warned != stored)
            Log::Warning("Daily reward: the stored claim date \"" + stored +
                         "\" cannot be read; the reward is claimable");
        s_warned = stored;
        return true;
    }
    return Clock::DayOfMonth(*claimed) != Clock::DayOfMonth(Clock::Now());
}

void PanelDailyReward::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    if (CheckShow()) {
        SetActive(_btnNoThanks, false);
        // A wait left over from an earlier showing would otherwise bring the button up before this
        // showing's delay has passed.
        if (m_noThanks) StopCoroutine(m_noThanks);
        m_noThanks = StartCoroutine(IE_ShowNoThanks());
    } else {
        SetActive(_btnNoThanks, false);
        SetActive(_btnClaimX3, false);
    }
}

Coroutine PanelDailyReward::IE_ShowNoThanks() {
    co_await WaitForSeconds(kNoThanksDelay);
    // Cleared because the coroutine is about to end; a stale id would make ActiveMe or
    // HandleAfterClaim try to stop something already finished.
    m_noThanks = 0;
    SetActive(_btnNoThanks, true);
}

void PanelDailyReward::Start() {
    int32_t d = PlayerPrefs::GetInt(PrefKeys::CurrenRewardDay, 0);
    // An index outside the list goes back to the first reward. With seven rewards, claiming the
    // last one stores 7, and the next Start turns that into 0.
    if (d < 0 || d >= int32_t(_dailyRewardInfos.size())) d = 0;
    _currenDayReward = d;
    _currentDay = d;
    InitUI();
}

void PanelDailyReward::InitUI() {
    // Stops at the shorter of the two lists, so tiles without a reward, or rewards without a tile,
    // are left alone.
    for (size_t i = 0; i < _uIItemDailyRewards.size() && i < _dailyRewardInfos.size(); ++i)
        if (_uIItemDailyRewards[i])
            _uIItemDailyRewards[i]->InitUI(_dailyRewardInfos[i], _currenDayReward, _currentDay);
    _skinInfo = nullptr;
    if (SkinConfig* config = SkinConfig::I()) {
        // Takes the first locked skin in the order of kSkinOrder: if 4 is unlocked and 5 is not, 5
        // is offered. When none is locked _skinInfo stays null, and Pay then gives that day's
        // money instead.
        for (int id : kSkinOrder) {
            const SkinInfo* skin = config->Get(id);
            if (skin && !skin->IsUnlocked()) {
                _skinInfo = skin;
                break;
            }
        }
    }
    if (_skinInfo && size_t(kSkinDay) < _uIItemDailyRewards.size() && _uIItemDailyRewards[kSkinDay])
        _uIItemDailyRewards[kSkinDay]->InitSkin(_skinInfo->Icon);
}

void PanelDailyReward::Pay(int64_t times) {
    if (_currenDayReward == kSkinDay && _skinInfo) {
        DataManager* data = DataManager::I();
        size_t id = size_t(int(_skinInfo->TypeSkin));
        // The skin's type doubles as its index in the save, so it is checked against the saved
        // list before the write.
        if (data && id < data->SaveData().SkinDatas.size()) {
            data->SaveData().SkinDatas[id] = true;
            data->Save();
        }
        // Ends the skin case here, so the day's money is not added on top and `times` has no
        // effect.
        return;
    }
    if (_currenDayReward < 0 || size_t(_currenDayReward) >= _dailyRewardInfos.size()) return;
    // Widened to 64 bits before multiplying, and capped instead of wrapping: a count of 500 with
    // `times` 2 adds 1000.
    int64_t count = Saturating::Mul(int64_t(_dailyRewardInfos[size_t(_currenDayReward)].Count), times);
    GameMaster::SetMONEY(Saturating::Add(GameMaster::MONEY(), count));
}

void PanelDailyReward::Claim_OnClick() {
    Pay(1);
    HandleAfterClaim();
    Play(TypeSound::SFX_Claim_DailyReward);
}

void PanelDailyReward::ClaimX2_OnClick() {
    OrvexBridge* bridge = OrvexBridge::instance();
    if (!bridge) return;
    // Payment and closing both happen in the callback, so the panel stays open and unpaid until
    // the reward comes through.
    bridge->ShowRewarded([this] {
        Pay(2);
        HandleAfterClaim();
        if (OrvexBridge* b = OrvexBridge::instance()) b->LogEvent("watch_get_bonus_daily");
        Play(TypeSound::SFX_Claim_DailyReward);
    });
}

void PanelDailyReward::HandleAfterClaim() {
    // The claim buttons go at once: the panel stays tappable while it animates out.
    if (m_noThanks) StopCoroutine(m_noThanks);
    m_noThanks = 0;
    SetActive(_btnNoThanks, false);
    SetActive(_btnClaimX3, false);
    _currenDayReward = Saturating::Add(_currenDayReward, 1);
    PlayerPrefs::SetInt(PrefKeys::CurrenRewardDay, _currenDayReward);
    // Must stay in a form that Clock::Parse can read, because CheckShow parses this text to decide
    // whether a new claim is due.
    PlayerPrefs::SetString(PrefKeys::DayClaimDailyReward, Clock::Format(Clock::Now()));
    PlayerPrefs::Save();
    Hide();
}

void PanelDailyReward::Hide() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelDailyReward>();
}

void PanelDailyReward::Close_OnClick() {
    Hide();
    Play(TypeSound::SFX_Click);
}

}  // namespace rd
