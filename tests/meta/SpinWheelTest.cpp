// The prize wheel's turn on a hand-built disc: where it stops, that it only goes forward, and
// that a second request during a turn is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "meta/SpinWheel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

/// The disc's z angle in [0, 360).
float DiscAngle(const Transform& t) {
    // `std::fmod` keeps the sign of its first argument, so an angle of -60 stays -60 and needs a
    // full turn added to become 300.
    float z = std::fmod(t.localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

/// Distance of two angles on the circle, degrees.
float AngleApart(float a, float b) {
    // The shorter way round is taken, so 359.995 and 0 are 0.005 apart and not 359.995. Expected
    // angles below zero work too: 300 against -60 differ by 360, which wraps to 0.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

// Builds a wheel with nothing but what a turn needs: the component, a child object to rotate as
// `content`, and a curve.
class SpinWheelTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("SpinWheel");
        wheel = go->AddComponent<SpinWheel>();
        wheel->content = &GameObject::Create("Content", &go->transform())->transform();
        // The curve goes from 0 to 1 with a steep start and a level end, so the disc sets off fast
        // and slows into its stop.
        wheel->animationCurve = AnimationCurve({{0, 0, 3, 3}, {1, 1, 0, 0}});
    }

    SpinWheel* wheel = nullptr;
};

struct EndCase {
    int first;
    int second;
};

class SpinWheelEndTest : public SpinWheelTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SpinWheelEndTest, EachTurnStopsWithItsSlotUnderThePointer) {
    const EndCase& c = GetParam();
    int calls = 0;
    ASSERT_TRUE(wheel->Spin(c.first, [&] { ++calls; }));
    EXPECT_TRUE(wheel->spinning);
    RunFor(5.1f);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(calls, 1);
    // Slots are 60 degrees apart and the pointer is at 180, so slot 1 stops at 120 and slot 4 at
    // -60, which is 300.
    EXPECT_LT(AngleApart(DiscAngle(*wheel->content), 180.0f - 60.0f * float(c.first)), 0.01f);

    // The next turn starts from where the last stopped and still lands exactly.
    ASSERT_TRUE(wheel->Spin(c.second, [&] { ++calls; }));
    RunFor(5.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_LT(AngleApart(DiscAngle(*wheel->content), 180.0f - 60.0f * float(c.second)), 0.01f);
}

// Each of the six slots is landed on once from the starting angle and once after an earlier turn.
// The pair {0, 0} covers a turn that ends where it began.
INSTANTIATE_TEST_SUITE_P(Slots, SpinWheelEndTest,
                         ::testing::Values(EndCase{0, 0}, EndCase{1, 4}, EndCase{2, 5}, EndCase{3, 1},
                                           EndCase{4, 2}, EndCase{5, 3}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return "Slot" + std::to_string(info.param.first) + "ThenSlot" +
                                    std::to_string(info.param.second);
                         });

TEST_F(SpinWheelTest, TheDiscTurnsForwardThroughMoreThanThreeTurnsAndTakesTheWholeSpinTime) {
    // The end callback may be left empty; the turn still runs and finishes.
    ASSERT_TRUE(wheel->Spin(5, {}));
    float travelled = 0;
    float last = DiscAngle(*wheel->content);
    int frames = 0;
    // The frame limit ends the loop if the wheel never stops, so a failure shows as a wrong frame
    // count and not as a hang.
    while (wheel->spinning && frames < 1000) {
        RunFrames(1);
        ++frames;
        float now = DiscAngle(*wheel->content);
        // Measures each step forward across the wrap: from 350 to 10 is -340 + 360 = 20. A step
        // back of 5 would read as 355 and fail the check below 180, while a real step stays at
        // roughly 17 degrees or less.
        float step = std::fmod(now - last + 360.0f, 360.0f);
        EXPECT_LT(step, 180.0f) << "frame " << frames;
        travelled += step;
        last = now;
    }
    // 5 s at 60 frames a second; 5 × 360 − 300 + 180 degrees from 0.
    EXPECT_NEAR(float(frames), 300.0f, 2.0f);
    EXPECT_NEAR(travelled, 1680.0f, 0.1f);
}

TEST_F(SpinWheelTest, ASecondRequestDuringATurnIsRefusedAndTheFirstSlotStands) {
    int first = 0, second = 0;
    ASSERT_TRUE(wheel->Spin(2, [&] { ++first; }));
    RunFor(1.0f);
    EXPECT_FALSE(wheel->Spin(4, [&] { ++second; }));
    // Brings the time to 5.5 s, enough for the first turn but not for one restarted at 1 s, which
    // would end at 6 s.
    RunFor(4.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_LT(AngleApart(DiscAngle(*wheel->content), 60.0f), 0.01f);
}

TEST_F(SpinWheelTest, FinishingMidTurnStopsOnTheSlotAtOnceAndRunsTheEndOnce) {
    int calls = 0;
    ASSERT_TRUE(wheel->Spin(3, [&] { ++calls; }));
    RunFor(2.0f);
    wheel->Finish();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_LT(AngleApart(DiscAngle(*wheel->content), 0.0f), 0.01f);
    // Runs past the 5 s at which the turn would have ended, so an animation still alive after
    // `Finish` would move the disc or call back again.
    RunFor(4.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(AngleApart(DiscAngle(*wheel->content), 0.0f), 0.01f);
}

TEST_F(SpinWheelTest, AWheelDeactivatedMidTurnIsFreeToTurnAgain) {
    int calls = 0;
    ASSERT_TRUE(wheel->Spin(1, [&] { ++calls; }));
    RunFor(1.0f);
    // Unlike `Finish`, deactivating drops the turn without running its callback. That is why
    // `calls` is 1 at the end: only the second turn counted.
    wheel->gameObject().SetActive(false);
    EXPECT_FALSE(wheel->spinning);
    wheel->gameObject().SetActive(true);
    ASSERT_TRUE(wheel->Spin(2, [&] { ++calls; }));
    RunFor(5.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(AngleApart(DiscAngle(*wheel->content), 60.0f), 0.01f);
}

}  // namespace
}  // namespace rd
