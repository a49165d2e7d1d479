/*
 * Drives a Joystick through the event system with made-up fingers and reads back its axes, its
 * held state and the place of its ring and knob. The fixture builds an area with a 300-unit ring
 * and a knob inside it; the canvas is 1:1, so pixels and units agree and the ring's radius is 150
 * pixels. By default the ring is dynamic: it is hidden until a press and then centres on the
 * finger. A test sends Began before Moved, and Ended or Canceled to let go.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIEventSystem.h"
#include "support/ParamName.h"

namespace rd {
namespace {

class JoystickTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas();  // 1 pixel per unit
        RectTransform* area = MakeRect("Area", canvas->transform(), {0, 0}, {0, 0}, {1080, 900});
        AddImage(area, nullptr, Color::Clear());
        stick = area->gameObject().AddComponent<Joystick>();
        stick->background = MakeRect("Ring", *area, {0.5f, 0.5f}, {0, 0}, {300, 300});
        stick->handle = MakeRect("Knob", *stick->background, {0.5f, 0.5f}, {0, 0}, {120, 120});
        // The frame runs after background and handle are set, and the ring is inactive once it is
        // over, which the dynamic test checks first.
        RunFrames(1);
    }
    static UIEventSystem& es() { return UIEventSystem::I(); }
    Vector2 RingCentre() const { return RectTransformUtility::ScreenRect(*stick->background).center(); }
    Joystick* stick = nullptr;
};

struct AxisCase {
    Vector2 drag;  // pixels from where the finger went down
    Vector2 axes;
};

class JoystickAxisTest : public JoystickTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(JoystickAxisTest, AxesAreTheOffsetOverTheRadiusCutToLengthOne) {
    const AxisCase& c = GetParam();
    // The ring centres on this point, so the drag is also the offset from its centre. (-30, 40) /
    // 150 gives (-0.2, 0.267); (300, 300) is longer than the radius and is cut to length one,
    // 0.7071 on either axis.
    Vector2 down(400, 300);
    es().HandlePointer(0, PointerPhase::Began, down);
    es().HandlePointer(0, PointerPhase::Moved, down + c.drag);
    EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-4f);
    EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickAxisTest,
    ::testing::Values(AxisCase{{75, 0}, {0.5f, 0}}, AxisCase{{0, -150}, {0, -1}}, AxisCase{{600, 0}, {1, 0}},
                      AxisCase{{300, 300}, {0.70710678f, 0.70710678f}},
                      AxisCase{{-30, 40}, {-0.2f, 0.26666667f}}, AxisCase{{0, 0}, {0, 0}}),
    [](const auto& info) {
        // The drag alone names the case, so two cases with the same drag would clash: gtest wants
        // unique names of letters, digits and underscores.
        return "Drag_" + test::NumberName(info.param.drag.x) + "_" + test::NumberName(info.param.drag.y);
    });

TEST_F(JoystickTest, DynamicRingAppearsUnderTheFingerAndHidesOnRelease) {
    EXPECT_FALSE(stick->background->gameObject().activeSelf());
    es().HandlePointer(3, PointerPhase::Began, {250, 420});
    EXPECT_TRUE(stick->background->gameObject().activeSelf());
    EXPECT_NEAR(RingCentre().x, 250, 1e-3f);
    EXPECT_NEAR(RingCentre().y, 420, 1e-3f);
    // This ends at x = 1250, beyond the 1080-wide area, and must still steer. The knob stops at
    // 250 + 150 = 400, which also shows that the ring stays where it was pressed.
    es().HandlePointer(3, PointerPhase::Moved, {250 + 1000, 420});
    Rect knob = RectTransformUtility::ScreenRect(*stick->handle);
    EXPECT_NEAR(knob.center().x, 250 + 150, 1e-3f);  // held at the rim
    es().HandlePointer(3, PointerPhase::Ended, {1250, 420});
    EXPECT_EQ(stick->Direction(), Vector2(0));
    EXPECT_FALSE(stick->held());
    EXPECT_FALSE(stick->background->gameObject().activeSelf());
}

TEST_F(JoystickTest, FixedRingStaysAndOnlyTheFirstFingerSteers) {
    stick->mode = JoystickMode::Fixed;
    // SetUp left the ring hidden for the dynamic mode, so switching to Fixed afterwards means
    // showing it by hand.
    stick->background->gameObject().SetActive(true);
    Vector2 centre = RingCentre();
    es().HandlePointer(0, PointerPhase::Began, centre + Vector2(0, 30));
    EXPECT_EQ(RingCentre(), centre);
    // A fixed ring does not move to the finger, so the press itself already steers: 30 / 150 =
    // 0.2.
    EXPECT_NEAR(stick->Vertical(), 0.2f, 1e-4f);
    // A second finger on the ring must neither steer nor, when it lifts, release the stick that
    // finger 0 holds.
    es().HandlePointer(1, PointerPhase::Began, centre + Vector2(-150, 0));
    es().HandlePointer(1, PointerPhase::Moved, centre + Vector2(-140, 0));
    EXPECT_NEAR(stick->Horizontal(), 0, 1e-4f);
    es().HandlePointer(1, PointerPhase::Ended, centre);
    EXPECT_TRUE(stick->held());
    es().HandlePointer(0, PointerPhase::Canceled, centre);
    EXPECT_EQ(stick->Direction(), Vector2(0));
}

TEST_F(JoystickTest, DeadZoneReadsAsCentre) {
    stick->deadZone = 0.2f;
    es().HandlePointer(0, PointerPhase::Began, {500, 500});
    es().HandlePointer(0, PointerPhase::Moved, {520, 500});
    EXPECT_EQ(stick->Direction(), Vector2(0));
    es().HandlePointer(0, PointerPhase::Moved, {560, 500});
    EXPECT_NEAR(stick->Horizontal(), 0.4f, 1e-4f);
}

TEST_F(JoystickTest, DeactivatingTheJoystickReleasesIt) {
    es().HandlePointer(0, PointerPhase::Began, {500, 500});
    es().HandlePointer(0, PointerPhase::Moved, {600, 500});
    // No Ended event is sent: switching the object off must clear the direction and the hold by
    // itself, or the stick would go on steering.
    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->Direction(), Vector2(0));
    EXPECT_FALSE(stick->held());
}

}  // namespace
}  // namespace rd
