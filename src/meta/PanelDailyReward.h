#pragma once
// Once a calendar day the next reward of the cycle: money, or on the fifth day the first locked
// skin of Poppy, Mogul, Squid. Claimability compares only the day of the month with the last
// claim's, so a claim on the 12th blocks every 12th until the next claim.
#include <cstdint>
#include <vector>

#include "meta/DailyRewardInfo.h"
#include "platform/core/Coroutine.h"
#include "ui/PanelBase.h"

namespace rd {

class GameObject;
class Text;
class UIItemDailyReward;
struct SkinInfo;

class PanelDailyReward : public PanelBase {
public:
    std::vector<DailyRewardInfo> _dailyRewardInfos;
    std::vector<UIItemDailyReward*> _uIItemDailyRewards;
    GameObject* _btnClaimX3 = nullptr;   ///< claims with a video, double money
    GameObject* _btnNoThanks = nullptr;  ///< claims the plain reward
    Text* _tmpCollectX3 = nullptr;
    Text* _tmpCollect = nullptr;
    int32_t _currenDayReward = 0;         ///< next reward day to pay
    int32_t _currentDay = 0;              ///< tile marked as today
    const SkinInfo* _skinInfo = nullptr;  ///< the fifth tile's skin, or none

    /// Index of the tile that may give a skin, and the skins it gives, first locked first.
    static constexpr int32_t kSkinDay = 4;
    static constexpr int kSkinOrder[3] = {4, 5, 3};
    /// Seconds before the plain claim appears.
    static constexpr float kNoThanksDelay = 3.0f;

    /// True when a reward may be claimed today: never claimed, or last claimed on another day
    /// of the month. A stored date that cannot be read counts as claimable (with a warning), so
    /// a damaged value never locks the reward for good.
    bool CheckShow() const;
    void ActiveMe(Callback callBack = {}) override;
    void Start() override;
    void InitUI();
    void Claim_OnClick();
    /// A rewarded video, then double money (a skin is not doubled).
    void ClaimX2_OnClick();
    /// Hides the panel; nothing is claimed.
    void Close_OnClick();
    void HandleAfterClaim();
    void Hide();

private:
    Coroutine IE_ShowNoThanks();
    /// Pays today's reward, `times` the money.
    void Pay(int64_t times);

    CoroutineId m_noThanks = 0;
};

}  // namespace rd
