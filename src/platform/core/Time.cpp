#include "platform/core/Time.h"

#include "platform/core/Trace.h"

namespace rd {

Time::State Time::s;

void Time::SetTimeScale(float value) {
    if (value < 0) value = 0;
    if (value == s.timeScale) return;
    s.timeScale = value;
    Trace::Event("time_scale", "value", value);
}

}  // namespace rd
