/*
 * Checks how frame lengths turn into scaled time, unscaled time and fixed steps. The fixture's
 * frames last 1/60 s, so 60 of them make one unscaled second, while one test swaps in an engine
 * whose clock reports one-second frames to reach the limit on a frame's length. A StepCounter
 * component counts the fixed steps and notes the delta each one sees.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class StepCounter : public Behaviour {
public:
    int steps = 0;
    std::vector<float> deltas;
    void FixedUpdate() override {
        ++steps;
        // Inside a fixed step deltaTime reads as the step's own length, not the frame's, and the
        // tests rely on that.
        deltas.push_back(Time::deltaTime());
    }
};

/// Frames of a fixed length, for slow frames.
class FixedLengthClock final : public FrameClock {
public:
    // The same length is returned for every frame, whatever argument NextFrame gets.
    explicit FixedLengthClock(double seconds) : m_seconds(seconds) {}
    double NextFrame(int) override { return m_seconds; }

private:
    double m_seconds;
};

class TimeTest : public test::EngineFixture {};

// Only whole steps run: a scale of 0.65 gives 0.65 s / 0.02 s = 32.5, hence 32, with the half step
// left over.
struct FixedStepCase {
    float timeScale;
    int stepsInOneSecond;  ///< of unscaled time: 60 frames of 1/60 s
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages in place of a
// dump of the struct's bytes.
void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << "scale " << c.timeScale << " -> " << c.stepsInOneSecond;
}

class FixedStepTest : public TimeTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, FixedStepsAreTwoHundredthsOfScaledTime) {
    Time::SetTimeScale(GetParam().timeScale);
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    RunFrames(60);
    EXPECT_EQ(counter->steps, GetParam().stepsInOneSecond);
    // The scale changes how many steps run, never their length. At scale 0 there are no deltas and
    // the loop checks nothing.
    for (float d : counter->deltas) EXPECT_EQ(d, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(FixedStepCase{1.0f, 50}, FixedStepCase{0.65f, 32},
                                           FixedStepCase{0.5f, 25}, FixedStepCase{2.0f, 100},
                                           FixedStepCase{0.0f, 0}),
                         [](const auto& info) {
                             // Test names may not contain a decimal point, so the scale is written
                             // in hundredths: 0.5 becomes "Scale50".
                             return "Scale" + std::to_string(int(info.param.timeScale * 100));
                         });

TEST_F(TimeTest, AFrameAddsAtMostAThirdOfASecondOfScaledTime) {
    // Destroys the old engine first. The assignment alone would construct the new one while the
    // old one was still alive.
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<FixedLengthClock>(1.0));
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    RunFrames(3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // Each one-second frame adds only 0.3333 s of scaled time, 0.9999 s after three, while the
    // unscaled delta stays at the full second.
    EXPECT_NEAR(Time::timeAsDouble(), 3 * 0.3333, 1e-6);
    EXPECT_EQ(counter->steps, 49);  // 0.9999 s / 0.02 s
}

TEST_F(TimeTest, ScaledAndUnscaledClocksAdvancePerFrame) {
    Time::SetTimeScale(0.65f);
    RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1.0, 1e-9);
    // The tolerance is wider than for unscaled time because 0.65f differs from 0.65 by about 2e-8,
    // which would already break a limit of 1e-9.
    EXPECT_NEAR(Time::timeAsDouble(), 0.65, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.65f / 60.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

TEST_F(TimeTest, NegativeTimeScaleReadsAsZero) {
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace rd
