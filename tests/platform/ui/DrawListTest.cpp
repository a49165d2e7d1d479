/*
 * Builds small UI trees, calls UIModule::BuildDrawList and inspects the resulting quads without
 * rendering them. Order, alpha, clip rectangle and position are read from the module's one draw
 * list, which reflects the scene as it was at the last build. A test that changes the scene must
 * therefore build again before it looks.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/WorldText.h"

namespace rd {
namespace {

using test::UIFixture;

// Colours identify the quads: each test image has its own red value.
std::vector<float> Reds(const UIDrawList& list) {
    std::vector<float> reds;
    for (const UIQuad& q : list.quads()) reds.push_back(q.color.r);
    return reds;
}

TEST_F(UIFixture, QuadsFollowHierarchyOrderAndSkipInactiveAndDisabled) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    AddImage(a, nullptr, Color(0.1f, 0, 0));
    AddImage(MakeRect("A1", *a, {0.5f, 0.5f}, {0, 0}, {50, 50}), nullptr, Color(0.2f, 0, 0));
    RectTransform* hidden = MakeRect("Hidden", *a, {0.5f, 0.5f}, {0, 0}, {50, 50});
    AddImage(hidden, nullptr, Color(0.9f, 0, 0));
    // Hidden is switched off as an object, while Off below only has its Image component disabled.
    // Both ways must keep the quad out, so neither 0.9 nor 0.8 may show up.
    hidden->gameObject().SetActive(false);
    Image* off = AddImage(MakeRect("Off", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}), nullptr,
                          Color(0.8f, 0, 0));
    off->SetEnabled(false);
    AddImage(MakeRect("B", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100}), nullptr,
             Color(0.3f, 0, 0));
    UIModule::I().BuildDrawList();
    // A child is drawn after its parent and before the parent's next sibling, hence A, A1, B.
    EXPECT_EQ(Reds(UIModule::I().drawList()), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST_F(UIFixture, CanvasesDrawInSortingOrder) {
    Canvas* top = MakeCanvas();
    // The canvas made first gets the higher order, so drawing in order of creation would give 0.5,
    // 0.25 and fail.
    top->sortingOrder = 5;
    AddImage(MakeRect("Top", top->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}), nullptr, Color(0.5f, 0, 0));
    Canvas* bottom = MakeCanvas();
    bottom->sortingOrder = -1;
    AddImage(MakeRect("Bottom", bottom->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}), nullptr,
             Color(0.25f, 0, 0));
    UIModule::I().BuildDrawList();
    EXPECT_EQ(Reds(UIModule::I().drawList()), (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(UIFixture, CanvasGroupAlphaMultipliesColoursAndNests) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = MakeRect("Inner", *outer, {0.5f, 0.5f}, {0, 0}, {100, 100});
    inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage(inner, nullptr, Color(1, 1, 1, 0.8f));
    UIModule::I().BuildDrawList();
    ASSERT_EQ(UIModule::I().drawList().size(), 1u);
    // 0.8 * 0.5 * 0.5 = 0.2: the image's own alpha times both groups.
    EXPECT_FLOAT_EQ(UIModule::I().drawList().quads()[0].color.a, 0.2f);
}

TEST_F(UIFixture, RectMaskClipsItsSubtreeToItsScreenRectangle) {
    Canvas* canvas = MakeCanvas(540, 960);
    RectTransform* view = MakeRect("View", canvas->transform(), {0, 0}, {100, 100}, {400, 300});
    view->gameObject().AddComponent<RectMask2D>();
    AddImage(MakeRect("Inside", *view, {0.5f, 0.5f}, {0, 0}, {100, 100}));
    // The view is 300 high and this image sits 1000 above or below its centre, so no part of it
    // reaches the mask.
    AddImage(MakeRect("Outside", *view, {0.5f, 0.5f}, {0, 1000}, {100, 100}));
    UIModule::I().BuildDrawList();
    const UIDrawList& list = UIModule::I().drawList();
    ASSERT_EQ(list.size(), 1u);  // wholly outside the mask: culled
    EXPECT_TRUE(list.quads()[0].clipped);
    // Clip rectangles are in screen pixels. On this canvas one unit is half a pixel, so the view's
    // 100, 400 and 300 become 50, 200 and 150.
    EXPECT_FLOAT_EQ(list.quads()[0].clip.x, 50);
    EXPECT_FLOAT_EQ(list.quads()[0].clip.width, 200);
    EXPECT_FLOAT_EQ(list.quads()[0].clip.height, 150);
}

TEST_F(UIFixture, WorldTextIsDrawnWhereTheProjectionPutsItsPoint) {
    MakeCanvas(540, 960);
    UIModule::I().SetWorldToScreen([](const Vector3& w, Vector3& s) {
        // Ten pixels to a unit around the middle of a 540 by 960 screen, with 5 - z as depth. The
        // door at (3, 2, 0) lands on (300, 500) with depth 5.
        s = Vector3(w.x * 10 + 270, w.y * 10 + 480, 5 - w.z);
        return true;
    });
    GameObject* door = GameObject::Create("Door");
    door->transform().SetPosition({3, 2, 0});
    auto* label = door->AddComponent<WorldText>();
    label->SetText("×2");
    // With no outline the list should hold just one quad for each glyph.
    label->outlineWidth = 0;
    UIModule::I().BuildDrawList();
    const UIDrawList& list = UIModule::I().drawList();
    // "×2" is three bytes in UTF-8 but two characters, so the text must be decoded and not walked
    // byte by byte.
    ASSERT_EQ(list.size(), 2u);  // two glyphs
    // The bounds start inside out, so the first vertex sets both of them.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const UIQuad& q : list.quads())
        for (const UIVertex& v : q.v) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
    // Centred on (300, 500) within the glyphs' extent.
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 300, 4);
    // The extent comes from the glyph quads and not from a line box, so the centre is only
    // approximate, more so vertically.
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 500, 12);
    // Behind the camera: not drawn.
    door->transform().SetPosition({3, 2, 10});
    // The depth is now 5 - 10 = -5. The projection still returns true, so the label must be
    // dropped because of its depth.
    UIModule::I().BuildDrawList();
    EXPECT_TRUE(UIModule::I().drawList().empty());
}

}  // namespace
}  // namespace rd
