/*
 * Checks the camera helpers by placing bare transforms, running a known number of frames and
 * comparing positions with hand-computed ones. The follower moves by speed times frame time and
 * the X-ray camera by speed times physics step, so the number of frames or steps run decides the
 * expected result. Start-up matters too: the follower takes its kept axes in its first frame, and
 * the vertical follower measures its offset after a delay. A test therefore sets its fields first,
 * lets the needed frames pass and then moves the target.
 */
#include <gtest/gtest.h>

#include "camera/CameraFollower.h"
#include "camera/CameraXRayUI.h"
#include "camera/FollowTransformY.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class CameraRigTest : public test::EngineFixture {
protected:
    // Returns a pointer into the new object, which the engine keeps, so callers do not delete it.
    Transform* Object(const char* name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        return &go->transform();
    }
};

// Frames are 1/60 s and physics steps 0.02 s, so speeds of 60 and 50 give a factor of exactly 1.
struct ApproachCase {
    const char* name;
    float speed;
    // True when speed times frame time reaches 1, where the camera must land on the position and
    // not merely near it.
    bool exact;
};

class FollowerApproachTest : public CameraRigTest, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(FollowerApproachTest, AFactorOfOneOrMoreSitsExactlyOnTheWantedPosition) {
    Transform* target = Object("Target", {0, 0, 0});
    Transform* cam = Object("Camera", {0, 0, 0});
    auto* follower = cam->gameObject().AddComponent<CameraFollower>();
    // With uneven values like these, a blend of the form a + (b - a) * 1 can miss b by a rounding
    // error. The exact comparison below therefore needs the end value itself.
    follower->_offset = {0.3f, 4.1f, -7.7f};
    follower->_speedFollow = GetParam().speed;
    follower->SetTarget(target, false, false);
    RunFrames(1);
    follower->SetActiveFollow(true);
    // Moved after following began, since the start snaps the camera. The next frame is then one
    // plain approach: speed 6 gives 6/60 = 0.1 and leaves nine tenths of the way.
    target->SetPosition({1.7f, -13.3f, 5.9f});
    RunFrames(1);
    Vector3 wanted = target->position() + follower->_offset;
    if (GetParam().exact)
        EXPECT_EQ(cam->position(), wanted);
    else
        EXPECT_GT(glm::length(cam->position() - wanted), 1e-3f);
}

// 500/60 is above 8, so without a limit at 1 the camera would shoot far past its target.
INSTANTIATE_TEST_SUITE_P(Speeds, FollowerApproachTest,
                         ::testing::Values(ApproachCase{"Slow", 6, false}, ApproachCase{"Exact", 60, true},
                                           ApproachCase{"Faster", 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, FollowerSnapsWhenFollowingStartsAndHoldsKeptAxes) {
    Transform* target = Object("Target", {3, 20, 5});
    Transform* cam = Object("Camera", {-2, 30, 0});
    auto* follower = cam->gameObject().AddComponent<CameraFollower>();
    follower->_offset = {0, 5, -10};
    follower->_wantedRotation = {30, 0, 0};
    follower->_isKeepPosX = true;
    follower->_speedFollow = 1;
    follower->SetTarget(target, false, false);
    RunFrames(1);  // start takes the initial x and y
    follower->SetActiveFollow(true);
    // x is the kept -2, y is 20 + 5 and z is 5 - 10. No frame ran since the activation, and at
    // speed 1 a gradual approach would be nowhere near.
    EXPECT_EQ(cam->position(), Vector3(-2, 25, -5));
    Quaternion q = cam->rotation(), w = EulerDegrees({30, 0, 0});
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q, w)), 1.0f, 1e-5f);
}

TEST_F(CameraRigTest, MoveToPosCamStopsFollowingForGood) {
    Transform* target = Object("Target", {0, 0, 0});
    Transform* cam = Object("Camera", {0, 0, 0});
    Transform* spot = Object("Spot", {4, 4, 4});
    auto* follower = cam->gameObject().AddComponent<CameraFollower>();
    // 1000/60 is above 1, so any following left over would pull the camera to the target within
    // one frame.
    follower->_speedFollow = 1000;
    follower->SetTarget(target, false, false);
    follower->SetActiveFollow(true);
    bool done = false;
    follower->MoveToPosCam(*spot, 0.5f, [&] { done = true; });
    EXPECT_FALSE(follower->_isActiveFollow);
    RunFor(0.6f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(glm::length(cam->position() - spot->position()), 0.0f, 1e-4f);
    // The target moves after the 0.5 s move has ended, which shows that reaching the spot does not
    // turn following on again.
    target->SetPosition({-9, 0, 0});
    RunFrames(3);
    EXPECT_NEAR(glm::length(cam->position() - spot->position()), 0.0f, 1e-4f);
}

TEST_F(CameraRigTest, XRayCameraAtFullSpeedSitsOnTargetPlusOffsetFromTheFirstStep) {
    Transform* bone = Object("Bone", {1.3f, 47.9f, 8.1f});
    Transform* cam = Object("CameraXRay", {0, 0, 0});
    auto* xray = cam->gameObject().AddComponent<CameraXRayUI>();
    xray->_offset = {0.55f, 0.35f, -1.25f};
    xray->_speed = 50;  // × 0.02 s = 1
    // Show has to work on a camera object that is switched off, and must switch it on itself.
    cam->gameObject().SetActive(false);
    xray->Show(bone);
    EXPECT_TRUE(cam->gameObject().activeSelf());
    RunFrames(2);  // the second frame runs the first physics step
    EXPECT_EQ(cam->position(), bone->position() + xray->_offset);
    // The camera must also look at the bone, so its forward axis runs against the offset.
    Vector3 forward = cam->forward(), toBone = glm::normalize(bone->position() - cam->position());
    EXPECT_NEAR(glm::dot(forward, toBone), 1.0f, 1e-5f);
    xray->Hide();
    EXPECT_FALSE(cam->gameObject().activeSelf());
    EXPECT_FALSE(xray->_isFollow);
}

TEST_F(CameraRigTest, ASecondShowRetargetsFromWhereTheCameraWasLeft) {
    Transform* first = Object("Skull", {0, 10, 0});
    Transform* second = Object("Leg", {10, 0, 0});
    Transform* cam = Object("CameraXRay", {0, 0, 0});
    auto* xray = cam->gameObject().AddComponent<CameraXRayUI>();
    xray->_speed = 5;  // × 0.02 s = 0.1 per step
    xray->Show(first);
    RunFrames(2);
    Vector3 left = cam->position();
    xray->Hide();
    xray->Show(second);
    // Show changes the target without a snap, so the camera stays where Hide left it until the
    // next physics step.
    EXPECT_EQ(cam->position(), left);
    // Three frames are 0.05 s in all, which reaches the second step at 0.04 s, so this frame runs
    // exactly one step.
    RunFrames(1);
    Vector3 expected = left + (second->position() - left) * 0.1f;
    EXPECT_NEAR(glm::length(cam->position() - expected), 0.0f, 1e-5f);
}

TEST_F(CameraRigTest, FollowTransformYMeasuresAfterOneTenthOfASecond) {
    Transform* target = Object("Target", {0, 10, 0});
    Transform* follower = Object("Follower", {4, 2, 6});
    auto* follow = follower->gameObject().AddComponent<FollowTransformY>();
    follow->_target = target;
    RunFrames(1);
    // Falls within the waiting time, so the later offset must be based on y = 12 and not on the 10
    // at the start.
    target->SetPosition({0, 12, 0});
    // Before the delayed measurement: nothing moves, and the move so far is part of the offset.
    while (Time::time() < FollowTransformY::kDelay - 1e-4f) {
        EXPECT_FALSE(follow->_isActive);
        EXPECT_EQ(follower->position(), Vector3(4, 2, 6));
        RunFrames(1);
    }
    // The small margin in the loop keeps float rounding just below kDelay from causing one more
    // pass, in which the measurement might already have happened.
    RunFrames(1);
    ASSERT_TRUE(follow->_isActive);
    // The offset is target minus follower: (0 - 4, 12 - 2, 0 - 6).
    EXPECT_EQ(follow->_offset, Vector3(-4, 10, -6));
    target->SetPosition({5, 15, 5});
    RunFrames(1);
    // The new y is 15 - 10 = 5, while x and z ignore the target's move.
    EXPECT_EQ(follower->position(), Vector3(4, 5, 6));
    follower->gameObject().SetActive(false);
    // Switching the object off clears the flag at once, without waiting for a frame.
    EXPECT_FALSE(follow->_isActive);
}

}  // namespace
}  // namespace rd
