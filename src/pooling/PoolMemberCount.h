#pragma once
// Members made by every pool together (for leak checks over long runs: a pool whose members are
// never returned keeps making new ones).
#include <cstddef>

namespace rd {

struct PoolMemberCount {
    static inline size_t made = 0;
};

}  // namespace rd
