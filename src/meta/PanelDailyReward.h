#pragma once
#include "ui/PanelBase.h"

namespace rd {

class GameObject;

/// The daily reward cycle (its tiles and claims come with the daily reward screen).
class PanelDailyReward : public PanelBase {
public:
    GameObject* _btnClaimX3 = nullptr;
    GameObject* _btnNoThanks = nullptr;

    /// True when a reward may be claimed today: never claimed, or last claimed on another day
    /// of the month. A stored date that cannot be read counts as claimable (with a warning), so
    /// a damaged value never locks the reward for good.
    bool CheckShow() const;
};

}  // namespace rd
