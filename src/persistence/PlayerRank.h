#pragma once
#include <cstdint>

namespace rd {

/// The player's leaderboard standing inside the save record.
struct PlayerRank {
    int32_t rank = 0;
    int32_t score = 0;
};

}  // namespace rd
