#pragma once
#include <cstdint>

#include "base/GameTypes.h"

namespace rd {

struct SpinRewardInfo {
    int32_t IDItem = 0;  ///< TypeSkin of a skin reward
    TypeSpinReward Type = TypeSpinReward::Coin;
    int32_t Count = 0;  ///< money of a coin reward
};

}  // namespace rd
