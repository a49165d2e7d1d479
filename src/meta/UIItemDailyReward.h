#pragma once
#include "meta/DailyRewardInfo.h"
#include "platform/core/Behaviour.h"

namespace rd {

class GameObject;
class Image;
class Text;

/// One day tile of the daily reward row.
class UIItemDailyReward : public Behaviour {
public:
    Image* _icon = nullptr;
    Text* _tmpDay = nullptr;
    Text* _tmpCount = nullptr;
    GameObject* _objectCurrentDay = nullptr;
    GameObject* _objectReceived = nullptr;
    DailyRewardInfo _info;
};

}  // namespace rd
