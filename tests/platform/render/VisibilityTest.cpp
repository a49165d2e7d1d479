/*
 * Checks which renderers count as visible, when their listeners are told, and what a frame then
 * reports. The fixture puts a unit box ten units in front of a camera, with a log component on the
 * same object. Tests move the box, change layers or switch cameras between frames, since
 * visibility is worked out as frames run and not when the change is made.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "platform/render/VisibilityListener.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

// Keeps the calls in order, so a test can compare the whole history and catch a repeated or
// missing call.
class VisibilityLog : public Behaviour, public VisibilityListener {
public:
    std::vector<std::string> calls;
    void OnBecameVisible() override { calls.push_back("visible"); }
    void OnBecameInvisible() override { calls.push_back("invisible"); }
};

class VisibilityTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The edge test below relies on this shape: 540 / 960 makes the view narrower than it is
        // tall.
        Screen::SetSize(540, 960);
        render = &engine->GetModule<RenderModule>();
        camera = AddCamera("Main", {0, 0, -10});
        box = GameObject::Create("Box");
        renderer = box->AddComponent<MeshRenderer>(Primitives::Box(), std::make_shared<Material>());
        log = box->AddComponent<VisibilityLog>();
    }
    Camera* AddCamera(const char* name, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        return go->AddComponent<Camera>();
    }
    RenderModule* render = nullptr;
    Camera* camera = nullptr;
    GameObject* box = nullptr;
    MeshRenderer* renderer = nullptr;
    VisibilityLog* log = nullptr;
};

TEST_F(VisibilityTest, RendererInViewBecomesVisibleOnceAndInvisibleWhenItLeaves) {
    // Several frames in view must still give a single visible call, as the log shows at the end.
    RunFrames(3);
    EXPECT_TRUE(renderer->isVisible());
    box->transform().SetPosition({0, 0, -20});  // behind the camera
    RunFrames(2);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(VisibilityTest, BoxJustOutsideTheFrustumEdgeIsNotVisibleButOneOverlappingItIs) {
    // The unit box's far face is 10.5 away, where the view is 10.5 * tan(30°) * 540/960 wide each side.
    float edge = 10.5f * std::tan(glm::radians(30.0f)) * (540.0f / 960.0f) + 0.5f;
    // The half width is 10.5 * 0.577 * 0.5625, about 3.41, and half a box more gives an edge of
    // 3.91. There the box's near side just touches the view, so 0.02 either way decides.
    box->transform().SetPosition({edge + 0.02f, 0, 0});
    RunFrames(1);
    EXPECT_FALSE(renderer->isVisible());
    box->transform().SetPosition({edge - 0.02f, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(renderer->isVisible());
}

TEST_F(VisibilityTest, CullingMaskHidesLayers) {
    box->SetLayer(5);
    // Clears bit 5 alone, so the camera sees every layer but the box's.
    camera->cullingMask = ~(1u << 5);
    RunFrames(2);
    EXPECT_FALSE(renderer->isVisible());
    // A renderer that was never visible gets no invisible call either.
    EXPECT_TRUE(log->calls.empty());
}

TEST_F(VisibilityTest, InvisibleOnlyWhenNoCameraSeesIt) {
    Camera* other = AddCamera("Other", {0, 0, 10});
    // Turned round to face the box from the far side, so both cameras see it in the first frame.
    other->transform().SetEulerAngles({0, 180, 0});
    RunFrames(1);
    camera->SetEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(renderer->isVisible());
    other->SetEnabled(false);
    RunFrames(1);
    // One visible call although two cameras saw the box, and the invisible call comes only after
    // the second one is switched off.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(VisibilityTest, HeadlessFramesCountTheDrawsTheyWouldMake) {
    RunFrames(1);
    EXPECT_TRUE(render->headless());
    EXPECT_EQ(render->stats().cameras, 1);
    EXPECT_EQ(render->stats().visibleRenderers, 1);
    EXPECT_EQ(render->stats().drawCalls, 1);
    // A box has six faces of two triangles each.
    EXPECT_EQ(render->stats().triangles, 12);
}

TEST_F(VisibilityTest, ARunThatShowsNothingCullsNothingAndCountsNothing) {
    render->nothingShown = true;
    EXPECT_TRUE(render->showsNothing());
    RunFrames(2);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_TRUE(log->calls.empty());
    EXPECT_EQ(render->stats().cameras, 0);
    EXPECT_EQ(render->stats().drawCalls, 0);
    // Turned off again, the next frame culls as before.
    render->nothingShown = false;
    RunFrames(1);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(render->stats().drawCalls, 1);
}

}  // namespace
}  // namespace rd
