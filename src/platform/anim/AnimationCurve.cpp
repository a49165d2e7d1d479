/*
 * Finds the pair of keys around a time and blends their values and slopes with cubic Hermite
 * weights.
 */
#include "platform/anim/AnimationCurve.h"

#include <cstddef>

namespace rd {

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // Ends inside the array, as the last key's time is known to be greater.
    std::size_t i = 1;
    while (m_keys[i].time < time) ++i;
    const Keyframe& a = m_keys[i - 1];
    const Keyframe& b = m_keys[i];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Slopes are per unit time, hence the factor span. Linear at 0.5: 0 + 0.125 + 0.5 - 0.125 =
    // 0.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace rd
