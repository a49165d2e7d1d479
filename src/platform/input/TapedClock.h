#pragma once
// A frame clock whose durations pass through the input tape: recorded while a level records,
// replayed while one plays back (the wrapped clock still paces the frames).
#include <memory>

#include "platform/core/FrameClock.h"
#include "platform/core/Time.h"
#include "platform/input/InputTape.h"

namespace rd {

class TapedClock final : public FrameClock {
public:
    TapedClock(std::unique_ptr<FrameClock> clock, bool simulated)
        : m_clock(std::move(clock)), m_simulated(simulated) {}
    double NextFrame(int targetFrameRate) override {
        // Called before the frame count moves on to the frame this duration belongs to.
        return InputTape::FrameDuration(Time::frameCount() + 1, m_clock->NextFrame(targetFrameRate),
                                        m_simulated);
    }

private:
    std::unique_ptr<FrameClock> m_clock;
    bool m_simulated;
};

}  // namespace rd
