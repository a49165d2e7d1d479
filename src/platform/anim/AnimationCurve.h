#pragma once
// A curve of keys (time, value, in and out slopes) evaluated as cubic Hermite segments, as
// animation tools author them. Outside its first and last key it holds their values.
#include <vector>

namespace rd {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   ///< slope arriving at the key (value per unit time)
    float outTangent = 0;  ///< slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys must be in increasing time.
    explicit AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {}

    /// A straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();

    /// 0 without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace rd
