#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/Trace.h"

namespace rd {

Time::State Time::s;

void Time::SetTimeScale(float value) {
    if (value < 0) value = 0;
    if (value == s.timeScale) return;
    s.timeScale = value;
    // Printed as the decimal the caller wrote (0.65), not the float's binary expansion.
    Trace::Event("time_scale", "value", std::round(double(value) * 1e6) / 1e6);
}

}  // namespace rd
