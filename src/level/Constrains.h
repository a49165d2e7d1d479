/*
 * Sets how many consecutive level indices share one group.
 */
#pragma once

namespace rd {

struct Constrains {
    static constexpr int CountLevelPerGroup = 5;
};

}  // namespace rd
