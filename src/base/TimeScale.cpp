/*
 * Each setter stores one input and Apply recomputes the scale from all three: with no hold,
 * gameplay 0.5 gives 0 during a pause and 0.5 again after it.
 */
#include "base/TimeScale.h"

#include "platform/core/Time.h"

namespace rd {

void TimeScale::SetGameplay(float scale) {
    s_gameplay = scale;
    Apply();
}

void TimeScale::SetPaused(bool paused) {
    s_paused = paused;
    Apply();
}

void TimeScale::SetHeld(bool held) {
    s_held = held;
    Apply();
}

void TimeScale::Apply() {
    Time::SetTimeScale(s_paused || s_held ? 0.0f : s_gameplay);
}

}  // namespace rd
