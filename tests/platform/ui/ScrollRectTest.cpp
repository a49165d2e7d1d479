/*
 * Scrolls a list with made-up drags and checks its position, its glide and its dealings with a
 * button inside it. The content hangs from the top of the view, so its anchored y is the distance
 * scrolled: 0 at the top and 2000 - 600 = 1400 at the bottom, where the normalized position falls
 * from 1 to 0. Drag plays a whole gesture over several frames, and tests then read the state at
 * once or run more frames to watch the glide.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIEventSystem.h"

namespace rd {
namespace {

// A 600-high view over a 2000-high list anchored at its top, on a 1:1 canvas.
class ScrollRectTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        view = MakeRect("View", canvas->transform(), {0, 0}, {100, 100}, {500, 600});
        AddImage(view, nullptr, Color::Clear());
        view->gameObject().AddComponent<RectMask2D>();
        content = MakeRect("Content", *view, {0.5f, 1}, {0, 0}, {500, 2000});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        RunFrames(1);
    }
    // Moves in equal steps with a frame after each, so fewer steps make a faster fling. No frame
    // runs after the release, which lets callers read the position before any glide.
    void Drag(Vector2 from, Vector2 to, int steps) {
        UIEventSystem& es = UIEventSystem::I();
        es.HandlePointer(0, PointerPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            es.HandlePointer(0, PointerPhase::Moved, from + (to - from) * (float(i) / float(steps)));
            RunFrames(1);
        }
        es.HandlePointer(0, PointerPhase::Ended, to);
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, StartsAtTheTopAndDragMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Drag({300, 300}, {300, 700}, 8);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 400.0f / 1400.0f, 1e-4f);
}

// Neither end gives way: a drag beyond it leaves the content exactly at 0 or 1400, with no
// overshoot.
TEST_F(ScrollRectTest, ContentIsClampedAtBothEnds) {
    Drag({300, 300}, {300, 150}, 4);  // pulling down at the top
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 1400, 1e-3f);
    Drag({300, 200}, {300, 650}, 4);  // pushing up at the bottom
    EXPECT_NEAR(content->anchoredPosition().y, 1400, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, FlingGlidesOnSlowsAndStopsAtTheEnd) {
    Drag({300, 200}, {300, 500}, 3);  // 100 units a frame
    float released = content->anchoredPosition().y;
    RunFrames(1);
    float next = content->anchoredPosition().y;
    EXPECT_GT(next, released);
    RunFor(0.5f);
    float later = content->anchoredPosition().y;
    RunFrames(1);
    // Compares the distance covered in one frame now with that of the first frame after the
    // release.
    EXPECT_LT(content->anchoredPosition().y - later, next - released);  // slowing down
    RunFor(10);
    EXPECT_LE(content->anchoredPosition().y, 1400 + 1e-3f);
    // The velocity must become exactly zero, not just fade towards it.
    EXPECT_EQ(scroll->velocity(), Vector2(0));
}

// Content of 300 in a view of 600 leaves nothing to scroll. The normalized position must then read
// 1 and ignore being set, although the scroll range is negative.
TEST_F(ScrollRectTest, ShortContentStaysAtTheTop) {
    content->SetSizeDelta({500, 300});
    scroll->SetVerticalNormalizedPosition(0);
    Drag({300, 300}, {300, 600}, 4);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, DraggingFromAButtonInTheListScrollsWithoutClicking) {
    int clicks = 0;
    RectTransform* row = MakeRect("Row", *content, {0.5f, 1}, {0, -100}, {400, 150});
    Image* img = AddImage(row);
    auto* b = row->gameObject().AddComponent<Button>();
    b->targetGraphic = img;
    b->onClick.AddListener([&clicks] { ++clicks; });
    // Middle of the row on the screen: the view's bottom at 100, plus its height, less the row's
    // offset and half the row's height, which makes 525.
    Vector2 onRow(350, 100 + 600 - 100 - 75);
    Drag(onRow, onRow + Vector2(0, 100), 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->pressed());
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
    // Drag runs frames, so a leftover glide would carry the row away from the point worked out
    // next.
    scroll->StopMovement();
    Vector2 nowOnRow(350, 100 + 600 - 100 - 75 + content->anchoredPosition().y);
    Drag(nowOnRow, nowOnRow + Vector2(0, 3), 1);  // a tap that barely moves
    EXPECT_EQ(clicks, 1);
    // Scrolled out of the view, the row no longer catches taps.
    scroll->SetVerticalNormalizedPosition(0);
    // The row is now 1400 units higher than at the start, far above the view, so this point no
    // longer lies on it.
    Drag(nowOnRow, nowOnRow, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rd
