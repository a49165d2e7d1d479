/*
 * Checks where rectangles land on the screen and how big they are. Tests build small trees under a
 * canvas with MakeRect, which uses its anchor argument as the pivot too, then change anchors,
 * parents, sizes or the screen and compare pixels or local sizes with values worked out by hand.
 * The origin is the bottom-left corner of the screen and y points up. Sizes and a few positions
 * are read straight after a change, while tests of reparenting and screen resizing first run a
 * layout pass through BuildDrawList.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/RectTransformUtility.h"
#include "support/ParamName.h"

namespace rd {
namespace {

using test::UIFixture;

// The scale is the smaller of width / 1080 and height / 1920, and the canvas is the screen divided
// by it. For 1536 × 2048 the ratios are 1.42 and 1.07; the height wins, and 1536 / 1.0667 gives a
// canvas 1440 wide.
struct ScreenCase {
    Vector2 screen;
    float scale;
    Vector2 canvasSize;
};

class CanvasScalingTest : public UIFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScalingTest, CanvasKeepsTheReferenceAreaInsideAnyPortraitScreen) {
    const ScreenCase& c = GetParam();
    Canvas* canvas = MakeCanvas(c.screen.x, c.screen.y);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    Rect r = canvas->rectTransform()->rect();
    EXPECT_NEAR(r.width, c.canvasSize.x, 1e-3f);
    EXPECT_NEAR(r.height, c.canvasSize.y, 1e-3f);
    // A full-screen child covers the whole screen in pixels.
    RectTransform* full = MakeRect("Full", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretch without arguments pins all four edges to the parent, which replaces the zero size
    // given above.
    full->Stretch();
    Rect s = RectTransformUtility::ScreenRect(*full);
    EXPECT_NEAR(s.x, 0, 1e-3f);
    EXPECT_NEAR(s.y, 0, 1e-3f);
    EXPECT_NEAR(s.width, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.height, c.screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1.0f, {1080, 1920}},
                                           ScreenCase{{540, 960}, 0.5f, {1080, 1920}},
                                           ScreenCase{{1080, 2340}, 1.0f, {1080, 2340}},
                                           ScreenCase{{1536, 2048}, 2048.0f / 1920.0f, {1440, 1920}}),
                         [](const auto& info) {
                             return test::NumberName(info.param.screen.x) + "x" +
                                    test::NumberName(info.param.screen.y);
                         });

// The screen changes both its shape and its scale, from 0.5 to 1. The corner's right edge must
// land at 1080 - 10 = 1070; with the old scale it would still be at 535.
TEST_F(UIFixture, CanvasFollowsAScreenResizeOnTheNextLayout) {
    Canvas* canvas = MakeCanvas(540, 960);
    RectTransform* corner = MakeRect("Corner", canvas->transform(), {1, 1}, {-10, -10}, {100, 100});
    UIModule::I().SetScreenSize({1080, 2340});
    UIModule::I().BuildDrawList();
    Rect s = RectTransformUtility::ScreenRect(*corner);
    EXPECT_NEAR(s.x + s.width, 1070, 1e-2f);
    EXPECT_NEAR(s.y + s.height, 2330, 1e-2f);
}

struct AnchorCase {
    const char* name;
    // The size is the span between the anchors plus sizeDelta, and position moves the pivot from
    // its place within that span. With insets: 1080 - 40 = 1040 wide, pivot at 540 + 5 = 545, left
    // edge at 545 - 520 = 25.
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect screen;  // expected, on a 1080 × 1920 screen
};

class AnchorLayoutTest : public UIFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayoutTest, RectangleLandsWhereAnchorsPivotAndPositionSay) {
    const AnchorCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    // Starts from a centred 100 × 100 rectangle and replaces each value in turn, so the result
    // must not depend on what the earlier settings were.
    RectTransform* rt = MakeRect("R", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    rt->SetSizeDelta(c.sizeDelta);
    Rect s = RectTransformUtility::ScreenRect(*rt);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.name;
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.name;
    EXPECT_NEAR(s.width, c.screen.width, 1e-2f) << c.name;
    EXPECT_NEAR(s.height, c.screen.height, 1e-2f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayoutTest,
    ::testing::Values(
        AnchorCase{
            "centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        AnchorCase{"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
        AnchorCase{"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 60}, {1020, 10, 50, 60}},
        AnchorCase{
            "stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {-40, -60}, {25, 25, 1040, 1860}},
        AnchorCase{"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        AnchorCase{"pivot off centre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {100, 100},
                   {540, 960, 100, 100}}),
    [](const auto& info) { return test::ParamName(info.param.name); });

TEST_F(UIFixture, NestedRectanglesHangOffTheirParentsRectangle) {
    Canvas* canvas = MakeCanvas(540, 960);
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {100, 200}, {400, 600});
    RectTransform* child = MakeRect("Child", *panel, {1, 1}, {-20, -20}, {100, 50});
    RectTransform* stretched = MakeRect("Fill", *panel, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The insets go left, bottom, right, top. In the 400 × 600 panel that leaves 400 - 10 - 30 =
    // 360 by 600 - 20 - 40 = 540.
    stretched->Stretch(10, 20, 30, 40);
    // Panel: canvas units (100..500, 200..800) → pixels × 0.5.
    Rect c = RectTransformUtility::ScreenRect(*child);
    EXPECT_NEAR(c.x, (500 - 20 - 100) * 0.5f, 1e-3f);
    EXPECT_NEAR(c.y, (800 - 20 - 50) * 0.5f, 1e-3f);
    Rect f = RectTransformUtility::ScreenRect(*stretched);
    EXPECT_NEAR(f.x, 110 * 0.5f, 1e-3f);
    EXPECT_NEAR(f.y, 220 * 0.5f, 1e-3f);
    EXPECT_NEAR(f.width, 360 * 0.5f, 1e-3f);
    EXPECT_NEAR(f.height, 540 * 0.5f, 1e-3f);
    // Resizing the parent moves the children with it.
    panel->SetSizeDelta({200, 300});
    // The panel hangs by its bottom-left corner, so its right edge moves from 500 to 300 and the
    // child, pinned to that edge, follows without a layout pass.
    c = RectTransformUtility::ScreenRect(*child);
    EXPECT_NEAR(c.x, (300 - 20 - 100) * 0.5f, 1e-3f);
}

TEST_F(UIFixture, ReparentedRectangleIsLaidOutInItsNewParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", canvas->transform(), {0, 0}, {0, 0}, {200, 200});
    RectTransform* b = MakeRect("B", canvas->transform(), {1, 1}, {0, 0}, {300, 300});
    RectTransform* item = MakeRect("Item", *a, {0, 0}, {10, 10}, {50, 50});
    // The item keeps its anchored offset of (10, 10), now measured from the bottom-left corner of
    // the new parent, which is at (780, 1620).
    item->SetParent(b, true);
    UIModule::I().BuildDrawList();
    Rect s = RectTransformUtility::ScreenRect(*item);
    EXPECT_NEAR(s.x, 1080 - 300 + 10, 1e-2f);
    EXPECT_NEAR(s.y, 1920 - 300 + 10, 1e-2f);
}

// Sizes must be right as soon as an ancestor changes, though the change is made levels above the
// rectangle that is read. The insets add up along the chain: 400 - 20 - 10 = 370 for the leaf.
TEST_F(UIFixture, RectangleSizesFollowParentResizesAndReparentingAtOnce) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 600});
    RectTransform* inner = MakeRect("Inner", *outer, {0.5f, 0.5f}, {0, 0}, {0, 0});
    inner->Stretch(10, 10, 10, 10);
    RectTransform* leaf = MakeRect("Leaf", *inner, {0.5f, 0.5f}, {0, 0}, {0, 0});
    leaf->Stretch(5, 5, 5, 5);
    EXPECT_FLOAT_EQ(leaf->rect().width, 370);
    EXPECT_FLOAT_EQ(leaf->rect().height, 570);
    // Two levels down, no layout pass in between.
    outer->SetSizeDelta({200, 300});
    EXPECT_FLOAT_EQ(leaf->rect().width, 170);
    EXPECT_FLOAT_EQ(leaf->rect().height, 270);
    RectTransform* full = MakeRect("Full", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    full->Stretch();
    inner->SetParent(full, false);
    // The insets now come off the full canvas: 20 for inner and 10 for the leaf, 30 in all.
    EXPECT_FLOAT_EQ(leaf->rect().width, 1080 - 30);
    EXPECT_FLOAT_EQ(leaf->rect().height, 1920 - 30);
    // Under a plain transform there is no parent rectangle: the anchors span nothing.
    GameObject* plain = GameObject::Create("Plain", full);
    inner->SetParent(&plain->transform(), false);
    // With a span of zero only the insets remain, so sizes go negative and are not clamped: 0 - 20
    // for inner, then -20 - 10 for the leaf.
    EXPECT_FLOAT_EQ(inner->rect().width, -20);
    EXPECT_FLOAT_EQ(leaf->rect().width, -30);
    inner->SetParent(outer, false);
    // Back under outer, the earlier size returns, so the detour left nothing behind in the anchors
    // or insets.
    EXPECT_FLOAT_EQ(leaf->rect().width, 170);
    EXPECT_FLOAT_EQ(leaf->rect().height, 270);
}

TEST_F(UIFixture, SettledTreeIsLaidOutAgainAfterReparentingNewChildrenAndStrayMoves) {
    Canvas* canvas = MakeCanvas();
    RectTransform* small = MakeRect("Small", canvas->transform(), {0, 0}, {0, 0}, {200, 200});
    RectTransform* big = MakeRect("Big", canvas->transform(), {1, 1}, {0, 0}, {600, 600});
    RectTransform* panel = MakeRect("Panel", *small, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->Stretch();
    RectTransform* badge = MakeRect("Badge", *panel, {1, 1}, {-10, -10}, {40, 40});
    // Settles the tree first. The later passes then have to notice what changed, which a first
    // layout of everything would not show.
    UIModule::I().BuildDrawList();
    Rect s = RectTransformUtility::ScreenRect(*badge);
    EXPECT_NEAR(s.x, 150, 1e-2f);
    EXPECT_NEAR(s.y, 150, 1e-2f);
    // The panel keeps its local pose, so both it and the badge inside need the next pass.
    panel->SetParent(big, false);
    UIModule::I().BuildDrawList();
    s = RectTransformUtility::ScreenRect(*badge);
    // The panel now fills the big rectangle, whose top-right corner is that of the screen. The
    // badge moves with that corner but keeps its own size of 40.
    EXPECT_NEAR(s.x, 1080 - 10 - 40, 1e-2f);
    EXPECT_NEAR(s.y, 1920 - 10 - 40, 1e-2f);
    EXPECT_NEAR(s.width, 40, 1e-2f);
    // Made under the laid-out big panel (whose pivot is its top-right corner) and never placed.
    GameObject* fresh = GameObject::Create<RectTransform>("Fresh", big);
    UIModule::I().BuildDrawList();
    s = RectTransformUtility::ScreenRect(*fresh->rectTransform<RectTransform>());
    // A new rectangle is 100 × 100 with anchors and pivot in the middle. The big panel's centre is
    // at (1080 - 300, 1920 - 300), and half of 100 comes off that.
    EXPECT_NEAR(s.x, 1080 - 300 - 50, 1e-2f);
    EXPECT_NEAR(s.y, 1920 - 300 - 50, 1e-2f);
    // Moved by hand, a rectangle goes back to its anchored place on the next pass.
    badge->SetLocalPosition(badge->localPosition() + Vector3(123, 45, 0));
    UIModule::I().BuildDrawList();
    s = RectTransformUtility::ScreenRect(*badge);
    EXPECT_NEAR(s.x, 1080 - 10 - 40, 1e-2f);
    EXPECT_NEAR(s.y, 1920 - 10 - 40, 1e-2f);
}

TEST_F(UIFixture, WorldCornersFollowRotationAndScale) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("R", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    rt->SetLocalEulerAngles({0, 0, 90});
    rt->SetLocalScale({2, 2, 1});
    Vector3 w[4];
    // Corners are numbered on the unturned rectangle, 0 for bottom-left and 2 for top-right, so
    // after a turn corner 0 need not be the lowest. The centre of the canvas is the world's origin
    // here.
    rt->GetWorldCorners(w);
    // Bottom-left (-100, -50) scaled ×2 then turned 90° counter-clockwise → (100, -200).
    EXPECT_NEAR(w[0].x, 100, 1e-3f);
    EXPECT_NEAR(w[0].y, -200, 1e-3f);
    // Top-right (100, 50) → (-100, 200).
    EXPECT_NEAR(w[2].x, -100, 1e-3f);
    EXPECT_NEAR(w[2].y, 200, 1e-3f);
}

TEST_F(UIFixture, ScreenPointsMapToLocalPointsThroughRotationAndScale) {
    Canvas* canvas = MakeCanvas(540, 960);
    RectTransform* rt = MakeRect("R", canvas->transform(), {0.5f, 0.5f}, {100, 0}, {200, 100});
    rt->SetLocalEulerAngles({0, 0, 30});
    rt->SetLocalScale({1.5f, 1.5f, 1});
    // Points at the centre, well inside, just inside the corner at (-100, -50), and outside at x =
    // 150. The outside point must convert too: mapping works beyond the edges, and only the
    // contains check tells them apart.
    for (Vector2 local : {Vector2(0, 0), Vector2(90, 40), Vector2(-99, -49), Vector2(150, 0)}) {
        Vector2 screen = RectTransformUtility::WorldToScreenPoint(*rt, rt->TransformPoint(Vector3(local, 0)));
        Vector2 back;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
        // Compared in the rectangle's own space, where it is upright; a test against its box on
        // the screen would take in points beyond the tilted edges.
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*rt, screen),
                  rt->rect().Contains(local));
    }
}

// Without a canvas there is nothing to relate the screen to, so both calls report false instead of
// treating the rectangle as if it were on the screen.
TEST_F(UIFixture, RectangleOnNoCanvasContainsNoScreenPoint) {
    GameObject* go = GameObject::Create<RectTransform>("Loose");
    auto* rt = static_cast<RectTransform*>(&go->transform());
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {0, 0}, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {0, 0}));
}

}  // namespace
}  // namespace rd
