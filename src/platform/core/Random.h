#pragma once
// The engine's one seedable random generator (--seed). Ranges are computed by our own code, not
// by <random>'s distributions, so a seed gives the same run with any standard library.
#include <cstdint>
#include <random>

namespace rd {

class Random {
public:
    static void InitState(uint32_t seed) { Engine().seed(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();
    static uint32_t NextUInt() { return uint32_t(Engine()()); }

private:
    static std::mt19937& Engine();
};

}  // namespace rd
