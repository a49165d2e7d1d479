#pragma once
// A procedural clip: each channel drives one property of one bone with a sine around a base,
//   value(t) = base + amplitude * sin(2π (cycles * t / length + phase)),
// applied on top of the bone's rest pose (rotation: rest * euler(value), position: rest + value,
// scale: rest * value). Events fire when the clip's time passes their time.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rd {

enum class AnimProperty { LocalEuler, LocalPosition, LocalScale };

struct AnimationChannel {
    std::string path;  ///< bone name under the animator's object (searched depth-first); "" = itself
    AnimProperty property = AnimProperty::LocalEuler;
    Vector3 base{0.0f};       ///< degrees, units, or a scale factor
    Vector3 amplitude{0.0f};  ///< same units as base
    float cycles = 1;         ///< sine periods per clip length
    float phase = 0;          ///< fraction of a period

    Vector3 Evaluate(float t, float length) const;
};

struct AnimationEvent {
    float time = 0;  ///< seconds into the clip
    std::string functionName;
};

struct AnimationClip {
    std::string name;
    float length = 1;  ///< seconds, > 0
    bool loop = true;
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events;
};

}  // namespace rd
