#pragma once
#include <cstdint>
#include <vector>

#include "meta/DailyRewardInfo.h"
#include "ui/PanelBase.h"

namespace rd {

class GameObject;
class Text;
class UIItemDailyReward;
struct SkinInfo;

/// The daily reward cycle (its claims come with the daily reward screen).
class PanelDailyReward : public PanelBase {
public:
    std::vector<DailyRewardInfo> _dailyRewardInfos;
    std::vector<UIItemDailyReward*> _uIItemDailyRewards;
    GameObject* _btnClaimX3 = nullptr;
    GameObject* _btnNoThanks = nullptr;
    Text* _tmpCollectX3 = nullptr;
    Text* _tmpCollect = nullptr;
    int32_t _currenDayReward = 0;
    int32_t _currentDay = 0;
    const SkinInfo* _skinInfo = nullptr;

    /// True when a reward may be claimed today: never claimed, or last claimed on another day
    /// of the month. A stored date that cannot be read counts as claimable (with a warning), so
    /// a damaged value never locks the reward for good.
    bool CheckShow() const;
    /// Hides the panel; nothing is claimed.
    void Close_OnClick();
};

}  // namespace rd
