/*
 * Paces frames by wall time, sleeping off whatever the last frame left of its budget.
 */
#include "platform/core/FrameClock.h"

#include <thread>

namespace rd {

double RealClock::NextFrame(int targetFrameRate) {
    if (m_first) {
        m_first = false;
        m_last = Clock::now();
        return 1.0 / 60.0;
    }
    if (targetFrameRate > 0) {
        auto budget = std::chrono::duration<double>(1.0 / targetFrameRate);
        // At 60 fps with 2 ms of slack, the sleep ends about 14.7 ms after the previous frame
        // began.
        auto wake = m_last + std::chrono::duration_cast<Clock::duration>(budget) - m_slack;
        if (Clock::now() < wake) std::this_thread::sleep_until(wake);
    }
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return dt;
}

}  // namespace rd
