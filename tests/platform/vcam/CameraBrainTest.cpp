/*
 * Tests how the brain on a camera object picks one virtual camera, by priority and then by latest
 * activation, and moves the real camera to its pose. Tests create virtual cameras, advance time
 * through whole frames or direct ManualUpdate calls, and read the result from the camera's
 * transform. Blending is off by default so that a switch shows at once. Further cases cover
 * blends, follow offset, damping and updates tied to the fixed step.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class CameraBrainTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Camera");
        camera = go->AddComponent<Camera>();
        camera->SetAspect(9.0f / 16.0f);
        brain = go->AddComponent<CameraBrain>();
        // With no blend time a single frame is enough to reach the live camera's pose; the blend
        // test sets its own time.
        brain->blendTime = 0;
        target = &GameObject::Create("Target")->transform();
    }
    VirtualCamera* Vcam(const char* name, int priority, const Vector3& position, bool active = true) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        // Set last, after the component exists, so a camera asked to be inactive is still fully
        // set up and can be activated later in a chosen order.
        go->SetActive(active);
        return v;
    }
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
};

struct LiveCase {
    const char* name;
    int priorityA, priorityB;
    bool activateAFirst;
    bool expectA;
};

class CameraBrainLiveTest : public CameraBrainTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(CameraBrainLiveTest, TheLiveCameraHasTheHighestPriorityAndTheLatestActivationOnTies) {
    const LiveCase& c = GetParam();
    // Both start inactive, so the order of the two SetActive calls below decides a tie, not the
    // order of creation.
    VirtualCamera* a = Vcam("A", c.priorityA, {1, 0, 0}, false);
    VirtualCamera* b = Vcam("B", c.priorityB, {2, 0, 0}, false);
    (c.activateAFirst ? a : b)->gameObject().SetActive(true);
    (c.activateAFirst ? b : a)->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c.expectA ? a : b);
    EXPECT_EQ(camera->transform().position(), (c.expectA ? a : b)->transform().position());
}

// With 20 against 10, A wins in either order. With 10 against 10 the later one wins: activating A
// first gives B, activating B first gives A.
INSTANTIATE_TEST_SUITE_P(Cases, CameraBrainLiveTest,
                         ::testing::Values(LiveCase{"HigherFirst", 20, 10, true, true},
                                           LiveCase{"HigherLast", 20, 10, false, true},
                                           LiveCase{"TieLatestB", 10, 10, true, false},
                                           LiveCase{"TieLatestA", 10, 10, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraBrainTest, ReactivatingACameraMakesItTheLatestOnATie) {
    VirtualCamera* a = Vcam("A", 10, {1, 0, 0});
    VirtualCamera* b = Vcam("B", 10, {2, 0, 0});
    RunFrames(1);
    ASSERT_EQ(brain->ActiveVirtualCamera(), b);
    // Switching off and on renews A's activation, which now comes after B's; without it B would
    // stay live on the tie.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    a->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
    Vector3 held = camera->transform().position();
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(camera->transform().position(), held);  // no live camera: left where it was
}

TEST_F(CameraBrainTest, BlendWeightEasesInAndOut) {
    EXPECT_EQ(CameraBrain::BlendWeight(0), 0.0f);
    // The values fit 3t² − 2t³: at 0.25 that is 0.1875 − 0.03125 = 0.15625. Input past 1 stays at
    // weight 1, so an overrun blend cannot overshoot.
    EXPECT_EQ(CameraBrain::BlendWeight(0.25f), 0.15625f);
    EXPECT_EQ(CameraBrain::BlendWeight(0.5f), 0.5f);
    EXPECT_EQ(CameraBrain::BlendWeight(1), 1.0f);
    EXPECT_EQ(CameraBrain::BlendWeight(2), 1.0f);
}

TEST_F(CameraBrainTest, ASwitchBlendsFromTheShownPictureAndEndsOnTheNewCamera) {
    brain->blendTime = 1.0f;
    Vcam("A", 10, {0, 0, 0});
    // Puts A's picture on the camera first, so that the switch to B has a pose at x 0 to blend
    // from.
    RunFrames(1);
    VirtualCamera* b = Vcam("B", 20, {10, 0, 0});
    // A quarter of the one-second blend gives weight 0.15625, so x is 1.5625 on the way from 0 to
    // 10. The next quarter reaches weight 0.5 and x 5, and the last half second completes the
    // blend.
    brain->ManualUpdate(0.25f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(camera->transform().position().x, 10 * 0.15625f, 1e-4f);
    brain->ManualUpdate(0.25f);
    EXPECT_NEAR(camera->transform().position().x, 5.0f, 1e-4f);
    brain->ManualUpdate(0.5f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->transform().position(), b->transform().position());
}

TEST_F(CameraBrainTest, ViewportPointsComeFromThePoseTheBrainApplied) {
    VirtualCamera* v = Vcam("Follow", 10, {0, 0, 0});
    // Added to the target at (2, 5, 8) this puts the camera at (2, 8, 2).
    v->followOffset = {0, 3, -6};
    v->SetFollow(target);
    v->SetLookAt(target);
    v->fieldOfView = 40;
    target->SetPosition({2, 5, 8});
    RunFrames(1);
    EXPECT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_EQ(camera->transform().position(), Vector3(2, 8, 2));
    // The camera looks straight at the target, so it projects to the middle of the viewport; z
    // carries the distance, √45 or about 6.71, which the way back to world space needs.
    Vector3 centre = camera->WorldToViewportPoint(target->position());
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, glm::length(Vector3(0, 3, -6)), 1e-3f);
    Vector3 right = camera->WorldToViewportPoint(target->position() + camera->transform().right());
    EXPECT_GT(right.x, 0.5f);
    Vector3 back = camera->ViewportToWorldPoint(centre);
    EXPECT_NEAR(glm::length(back - target->position()), 0.0f, 1e-3f);
}

TEST_F(CameraBrainTest, DampingClosesTheGapExponentiallyAfterTheFirstSnap) {
    VirtualCamera* v = Vcam("Follow", 10, {0, 0, 0});
    v->damping = {1, 0, 1};
    v->SetFollow(target);
    brain->ManualUpdate(0.1f);  // the first update after activation jumps
    EXPECT_EQ(camera->transform().position(), Vector3(0));
    target->SetPosition({10, 10, 0});
    brain->ManualUpdate(1.0f);
    // With damping 1, one second leaves e⁻¹ of the gap of 10, so x comes to about 6.32.
    EXPECT_NEAR(camera->transform().position().x, 10 * (1 - std::exp(-1.0f)), 1e-4f);
    EXPECT_EQ(camera->transform().position().y, 10.0f);  // no damping on y
}

TEST_F(CameraBrainTest, InTheFixedStepTheCameraMovesOnlyWhenAStepRuns) {
    VirtualCamera* v = Vcam("Follow", 10, {0, 0, 0});
    v->SetFollow(target);
    RunFrames(1);
    // From here frames without a fixed step must leave the camera alone, even though the target
    // has moved.
    brain->SetUpdateInFixedStep(true);
    target->SetPosition({0, 7, 0});
    // Frames are 1/60 s, steps 0.02 s: after the first two frames' steps the accumulator is
    // empty again on the seventh frame, which runs no step.
    RunFrames(5);
    ASSERT_EQ(camera->transform().position().y, 7.0f);
    target->SetPosition({0, 9, 0});
    RunFrames(1);
    EXPECT_EQ(camera->transform().position().y, 7.0f);
    // Back in per-frame mode, one frame must catch up with the target, which already stands at 9.
    brain->SetUpdateInFixedStep(false);
    RunFrames(1);
    EXPECT_EQ(camera->transform().position().y, 9.0f);
}

}  // namespace
}  // namespace rd
