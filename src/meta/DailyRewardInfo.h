#pragma once
#include <cstdint>

#include "base/GameTypes.h"

namespace rd {

struct DailyRewardInfo {
    int32_t Day = 0;    ///< 0-based
    int32_t Count = 0;  ///< money paid
    TypeSpinReward Type = TypeSpinReward::Coin;
};

}  // namespace rd
