/*
 * Draws all numbers from one Mersenne Twister that starts from seed 1, so a run that never sets a
 * seed still repeats.
 */
#include "platform/core/Random.h"

namespace rd {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(1u);
    return engine;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 10 the limit is 4294967290, so the six highest draws are thrown away and drawn
    // again.
    uint64_t r;
    do r = NextUInt();
    while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::value() {
    // Dividing by 2^32 - 1 makes the largest draw exactly 1.
    return float(double(NextUInt()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace rd
