/*
 * Computes easing curves and converts between Ease values and their names. EaseEvaluate picks the
 * matching tweeny curve and runs it from 0 to 1, while ParseEase and EaseName use one name table,
 * indexed by the enum's value, in opposite directions. A new ease therefore needs an enumerator, a
 * table entry at the same position and a case in the switch.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

namespace rd {
namespace {
// The order must match the Ease enumerators, counted from 0: "InQuad" is entry 4 and so stands for
// Ease(4). An entry inserted in the middle shifts the meaning of all names after it.
const char* const kNames[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};
}  // namespace

// Maps a progress `t` to an eased fraction: at 0.5, InQuad gives 0.25 and OutQuad 0.75. A caller
// going from 10 to 30 would use 0.25 as 10 + 20 * 0.25 = 15.
float EaseEvaluate(Ease ease, float t) {
    using namespace tweeny;
    // Answering the ends here makes every curve start at exactly 0 and finish at exactly 1,
    // whatever rounding its formula has, and holds progress outside the range at the nearer end.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return easing::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return easing::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return easing::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return easing::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return easing::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return easing::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return easing::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return easing::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return easing::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return easing::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return easing::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return easing::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return easing::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return easing::circularInOut.run(t, 0.0f, 1.0f);
        // The elastic curves, and the back curves below, leave the range 0 to 1 on their way, so
        // the result must not be assumed to lie within it.
        case Ease::InElastic:
            return easing::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return easing::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return easing::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return easing::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return easing::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return easing::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return easing::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return easing::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value without a case above, which then moves linearly.
    return t;
}

// The match is exact and case-sensitive: "OutSine" is found at index 2 and gives Ease(2), while
// "outsine" returns false and leaves `out` unchanged.
bool ParseEase(const std::string& name, Ease& out) {
    for (int i = 0; i < int(sizeof kNames / sizeof kNames[0]); ++i) {
        if (name == kNames[i]) {
            out = Ease(i);
            return true;
        }
    }
    return false;
}

// The value indexes the table unchecked, so `ease` must be one of the named ones. The returned
// text is static and needs no freeing.
const char* EaseName(Ease ease) {
    return kNames[int(ease)];
}

}  // namespace rd
