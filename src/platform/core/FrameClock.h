#pragma once
// Where frame durations come from: the simulated clock gives exactly 1/60 s per frame and never
// waits (tests, headless and offscreen runs); the real clock measures wall time and sleeps to
// hold the target frame rate.
#include <chrono>

namespace rd {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    /// Seconds since the previous frame began; may sleep to limit the frame rate.
    virtual double NextFrame(int targetFrameRate) = 0;
};

class SimulatedClock final : public FrameClock {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    double NextFrame(int) override { return kFrame; }
};

class RealClock final : public FrameClock {
public:
    /// `displaySynced`: the window's buffer swap waits for vertical sync, so the limiter wakes a
    /// little early and lets the swap set the beat (no frame waits for two vblanks).
    explicit RealClock(bool displaySynced = false)
        : m_slack(displaySynced ? std::chrono::milliseconds(2) : Clock::duration(0)) {}
    double NextFrame(int targetFrameRate) override;

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration m_slack;
    Clock::time_point m_last = Clock::now();
    bool m_first = true;
};

}  // namespace rd
