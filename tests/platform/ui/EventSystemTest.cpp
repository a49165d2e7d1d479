/*
 * Sends pointer events to UIEventSystem and checks what they hit, which fingers are over the
 * interface and how Button turns presses into clicks, tints and scale. Raycast answers from the
 * current scene, while HandlePointer keeps state for each finger from Began to Ended or Canceled.
 * RunFrames plays the fades and ends the frame in which a released finger still counts. The
 * fixture supplies one canvas, plain boxes, buttons that count their clicks and a whole tap.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIEventSystem.h"

namespace rd {
namespace {

class EventSystemTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Directly under the canvas, `pos` is a corner and not the centre: a 200 by 100 box at (300,
    // 0) covers the point (350, 50). A null parent means the canvas itself.
    Image* Box(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        return AddImage(MakeRect(name, parent ? *parent : canvas->transform(), {0, 0}, pos, size));
    }
    // The listener keeps the `clicks` pointer, so the counter must live as long as the button can
    // be clicked.
    Button* MakeButton(const std::string& name, Vector2 pos, int* clicks) {
        Image* img = Box(name, pos, {200, 100});
        auto* b = img->gameObject().AddComponent<Button>();
        b->targetGraphic = img;
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Tap(int finger, Vector2 down, Vector2 up) {
        es().HandlePointer(finger, PointerPhase::Began, down);
        es().HandlePointer(finger, PointerPhase::Moved, up);
        es().HandlePointer(finger, PointerPhase::Ended, up);
    }
    static UIEventSystem& es() { return UIEventSystem::I(); }
    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostTargetInDrawingOrder) {
    Image* back = Box("Back", {0, 0}, {500, 500});
    Image* front = Box("Front", {100, 100}, {100, 100});
    Image* ghost = Box("Ghost", {100, 100}, {100, 100});
    // Ghost is drawn over Front but opts out of raycasts, so the hit falls through to Front.
    ghost->raycastTarget = false;
    EXPECT_EQ(es().Raycast({150, 150}), front);
    EXPECT_EQ(es().Raycast({50, 50}), back);
    EXPECT_EQ(es().Raycast({900, 900}), nullptr);
    front->gameObject().SetActive(false);
    EXPECT_EQ(es().Raycast({150, 150}), back);
}

TEST_F(EventSystemTest, CanvasGroupWithoutBlockingLetsPointersThrough) {
    Image* back = Box("Back", {0, 0}, {500, 500});
    Image* panel = Box("Panel", {0, 0}, {500, 500});
    // The child also covers the tested point and has no group of its own, so it would be hit if
    // the panel's setting did not reach its descendants.
    Box("Child", {0, 0}, {100, 100}, &panel->transform());
    panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(es().Raycast({50, 50}), back);
}

TEST_F(EventSystemTest, AMaskClipsItsSubtreeAndTurnedScaledRectanglesAreHitWhereTheyLie) {
    Image* view = Box("View", {300, 300}, {400, 400});
    view->gameObject().AddComponent<RectMask2D>();
    Image* holder = Box("Holder", {50, 0}, {10, 10}, &view->transform());
    holder->raycastTarget = false;
    // An uneven scale above a rotated child skews the child on screen, so a test against an
    // upright box would give wrong hits.
    holder->transform().SetLocalScale({1.5f, 0.75f, 1});
    Image* item = Box("Item", {80, 20}, {300, 120}, &holder->transform());
    item->transform().SetLocalRotation(EulerDegrees({0, 0, 35}));
    auto on = [](Image* img, Vector2 p) {
        return RectTransformUtility::RectangleContainsScreenPoint(*img->rectTransform(), p);
    };
    int itemHits = 0, clipped = 0;
    for (float x = 0; x <= 1000; x += 25)
        for (float y = 0; y <= 1000; y += 25) {
            Vector2 p{x, y};
            // The expected hit is worked out for each grid point without the event system: outside
            // the view nothing, inside it the item where it lies, since it is drawn over the view,
            // and otherwise the view.
            Graphic* expected = !on(view, p) ? nullptr : on(item, p) ? item : view;
            EXPECT_EQ(es().Raycast(p), expected) << x << ", " << y;
            itemHits += expected == item;
            // Counts points on the item that the mask hides. Without some of them the sweep would
            // not show that the mask limits hits.
            clipped += on(item, p) && !on(view, p);
        }
    // The grid reaches the item both inside the mask and outside it.
    EXPECT_GT(itemHits, 0);
    EXPECT_GT(clipped, 0);
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirst) {
    Box("Low", {0, 0}, {500, 500});
    Canvas* overlay = MakeCanvas();
    overlay->sortingOrder = 10;
    Image* high = AddImage(MakeRect("High", overlay->transform(), {0, 0}, {0, 0}, {500, 500}));
    // 20 beats 10 here, and 0 loses to it below. Both changes must count at the very next Raycast,
    // with no frame in between.
    canvas->sortingOrder = 20;  // the first canvas now draws last
    EXPECT_NE(es().Raycast({50, 50}), high);
    canvas->sortingOrder = 0;
    EXPECT_EQ(es().Raycast({50, 50}), high);
}

TEST_F(EventSystemTest, PointerOverInterfaceIsTrackedPerFinger) {
    Box("Panel", {0, 0}, {500, 500});
    es().HandlePointer(0, PointerPhase::Began, {100, 100});
    es().HandlePointer(1, PointerPhase::Began, {800, 1500});
    EXPECT_TRUE(es().IsPointerOverGameObject(0));
    EXPECT_FALSE(es().IsPointerOverGameObject(1));
    // A finger that never touched the screen is over nothing.
    EXPECT_FALSE(es().IsPointerOverGameObject(7));
    // Finger 1 slides onto the panel, finger 0 off it.
    es().HandlePointer(1, PointerPhase::Moved, {200, 200});
    es().HandlePointer(0, PointerPhase::Moved, {900, 900});
    EXPECT_TRUE(es().IsPointerOverGameObject(1));
    EXPECT_FALSE(es().IsPointerOverGameObject(0));
    // A release still counts for the rest of its frame, not after.
    es().HandlePointer(1, PointerPhase::Ended, {200, 200});
    EXPECT_TRUE(es().IsPointerOverGameObject(1));
    RunFrames(1);
    EXPECT_FALSE(es().IsPointerOverGameObject(1));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenReleasedOverItself) {
    int clicksA = 0, clicksB = 0;
    Button* a = MakeButton("A", {0, 0}, &clicksA);
    MakeButton("B", {300, 0}, &clicksB);
    es().HandlePointer(0, PointerPhase::Began, {50, 50});
    EXPECT_TRUE(a->pressed());
    EXPECT_EQ(clicksA, 0);  // nothing on the press itself
    // The finger may drift between press and release as long as it ends on the same button.
    es().HandlePointer(0, PointerPhase::Ended, {55, 52});
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(clicksA, 1);

    Tap(0, {50, 50}, {350, 50});   // released over the other button
    Tap(0, {50, 50}, {800, 800});  // released over nothing
    Tap(0, {800, 800}, {50, 50});  // pressed elsewhere, released over A
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);

    es().HandlePointer(0, PointerPhase::Began, {50, 50});
    // Canceled comes while the finger is still over the button, yet it must not count as a
    // release, so the total stays 1.
    es().HandlePointer(0, PointerPhase::Canceled, {50, 50});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, ButtonPressedOnAChildGraphicClicks) {
    int clicks = 0;
    Button* b = MakeButton("Play", {0, 0}, &clicks);
    AddText(MakeRect("Label", b->transform(), {0.5f, 0.5f}, {0, 0}, {150, 80}), "PLAY", 40);
    // The label is centred on the button and covers (100, 50), so the press lands on the text. The
    // click must still reach the Button on its parent.
    Tap(0, {100, 50}, {100, 50});
    EXPECT_EQ(clicks, 1);
}

// `clicks` is the expected outcome: a click needs both the button and its group to be
// interactable.
struct InteractableCase {
    bool buttonInteractable;
    bool groupInteractable;
    bool clicks;
};

class ButtonStateTest : public EventSystemTest, public ::testing::WithParamInterface<InteractableCase> {};

TEST_P(ButtonStateTest, DisabledButtonTakesNoClickAndShowsTheDisabledColour) {
    const InteractableCase& c = GetParam();
    int clicks = 0;
    Button* b = MakeButton("B", {0, 0}, &clicks);
    // The group sits on the button's own object, so a group must apply to its own object and not
    // only to children.
    b->gameObject().AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    b->SetInteractable(c.buttonInteractable);
    // With no fade the tint settles at once, and one frame is enough to check it.
    b->fadeDuration = 0;
    Tap(0, {50, 50}, {50, 50});
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    // Checked before any frame runs, because a released finger stops counting once its frame is
    // over.
    EXPECT_TRUE(es().IsPointerOverGameObject(0));  // a disabled button still covers the screen
    RunFrames(1);
    EXPECT_EQ(b->targetGraphic->tintColor(), c.clicks ? b->normalColor : b->disabledColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonStateTest,
                         ::testing::Values(InteractableCase{true, true, true},
                                           InteractableCase{false, true, false},
                                           InteractableCase{true, false, false}),
                         [](const auto& info) {
                             // Gives Button, DisabledButton and Button_InADisabledGroup.
                             // googletest needs unique names made of letters, digits and
                             // underscores.
                             return std::string(info.param.buttonInteractable ? "Button" : "DisabledButton") +
                                    (info.param.groupInteractable ? "" : "_InADisabledGroup");
                         });

TEST_F(EventSystemTest, ButtonTintFadesToPressedAndScalesItsSubtree) {
    int clicks = 0;
    Button* b = MakeButton("B", {0, 0}, &clicks);
    RunFrames(1);
    EXPECT_EQ(b->targetGraphic->tintColor(), b->normalColor);
    es().HandlePointer(0, PointerPhase::Began, {100, 50});
    RunFrames(1);  // 1/60 s of a 0.1 s fade: on its way
    Color mid = b->targetGraphic->tintColor();
    EXPECT_LT(mid.r, b->normalColor.r);
    EXPECT_GT(mid.r, b->pressedColor.r);
    // Eleven frames since the press are about 0.18 s, well past the 0.1 s fade.
    RunFrames(10);
    EXPECT_EQ(b->targetGraphic->tintColor(), b->pressedColor);
    EXPECT_FLOAT_EQ(b->visualScale(), b->pressedScale);
    // The drawn quad shrinks about the button's centre.
    const UIQuad& q = UIModule::I().drawList().quads()[0];
    // Vertices 0 and 2 are opposite corners, so their x values give the width. The unscaled quad
    // spans 0 to 200, so its centre must stay at 100.
    EXPECT_NEAR(q.v[2].position.x - q.v[0].position.x, 200 * b->pressedScale, 1e-3f);
    EXPECT_NEAR((q.v[2].position.x + q.v[0].position.x) * 0.5f, 100, 1e-3f);
    es().HandlePointer(0, PointerPhase::Ended, {100, 50});
    RunFrames(10);
    EXPECT_EQ(b->targetGraphic->tintColor(), b->normalColor);
    EXPECT_FLOAT_EQ(b->visualScale(), 1.0f);
}

TEST_F(EventSystemTest, ClickHandlerMayHideTheButton) {
    int clicks = 0;
    Button* b = MakeButton("B", {0, 0}, &clicks);
    // Runs while the click is still being delivered, so the event system and the button must cope
    // with the object turning inactive under them. It was added after the counter, which therefore
    // still counts this click.
    b->onClick.AddListener([b] { b->gameObject().SetActive(false); });
    Tap(0, {50, 50}, {50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->gameObject().activeSelf());
    // Raycasts skip inactive objects, so the second tap finds no button.
    Tap(0, {50, 50}, {50, 50});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rd
