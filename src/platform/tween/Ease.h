#pragma once
// The standard easing curves, evaluated on tweeny's implementations of Penner's equations.
#include <string>

namespace rd {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased progress for t in 0..1 (0 at 0 and 1 at 1; Back and Elastic overshoot in between).
float EaseEvaluate(Ease ease, float t);
/// By name ("Linear", "OutBack", ...); false for an unknown name.
bool ParseEase(const std::string& name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace rd
