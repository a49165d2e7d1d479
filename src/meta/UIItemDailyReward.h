#pragma once
#include "meta/DailyRewardInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace rd {

class GameObject;
class Text;

/// One day tile of the daily reward row.
class UIItemDailyReward : public Behaviour {
public:
    Image* _icon = nullptr;
    Text* _tmpDay = nullptr;
    Text* _tmpCount = nullptr;
    GameObject* _objectCurrentDay = nullptr;  ///< today marker
    GameObject* _objectReceived = nullptr;    ///< claimed marker
    DailyRewardInfo _info;

    /// A skin's picture is drawn this much larger than the coin it replaces.
    static constexpr float kSkinIconScale = 1.4f;

    /// "Day n" and the money; claimed before `currentRewardDay`, today's at `currentDay`.
    void InitUI(const DailyRewardInfo& dailyRewardInfo, int32_t currentRewardDay, int32_t currentDay);
    /// Shows a skin instead of the money.
    void InitSkin(SpritePtr sprite);
};

}  // namespace rd
