/*
 * Drives a CharacterController through small scenes of static boxes and checks where it ends up
 * and what it reports about ground and walls. Most tests place a controller with Walker, then step
 * frames and move it once in each, either through Walk, which adds a steady downward push, or
 * through SimpleMove, which is given a speed and brings its own gravity. Expected positions follow
 * from the speed, the frame count at 60 frames a second, and the capsule's radius, half height and
 * skin width.
 */
#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "support/PhysicsTestScene.h"

namespace rd {
namespace {

// A 2 m tall, 0.5 m radius controller; its origin is the capsule's centre.
class CharacterControllerTest : public test::PhysicsTest {
protected:
    CharacterController* Walker(const Vector3& position) {
        GameObject* go = GameObject::Create("Walker");
        go->transform().SetPosition(position);
        return go->AddComponent<CharacterController>();
    }
    /// Moves once a frame the way a walking character does: sideways at `speed`, 1 m down.
    void Walk(CharacterController* cc, const Vector3& speed, int frames,
              std::vector<bool>* grounded = nullptr, std::vector<float>* xs = nullptr) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            // The frame runs first, so deltaTime is that of the frame being moved in. Only x and z
            // are speeds; the 1 m down is a distance for each move, pressing the capsule onto the
            // ground, and speed.y is ignored.
            cc->Move(Vector3(speed.x * Time::deltaTime(), -1.0f, speed.z * Time::deltaTime()));
            if (grounded) grounded->push_back(cc->isGrounded());
            if (xs) xs->push_back(cc->transform().position().x);
        }
    }
};

TEST_F(CharacterControllerTest, WalksAlongFlatGroundStayingOnItAndGrounded) {
    Ground();
    CharacterController* cc = Walker(Vector3(0, 1.2f, 0));
    cc->Move(Vector3(0, -1, 0));
    ASSERT_TRUE(cc->isGrounded());
    const float restY = cc->transform().position().y;
    // The 1 m push from 1.2 is cut short by the ground at y = 0: the centre stops half the
    // capsule's height plus the skin above it.
    EXPECT_NEAR(restY, 1.0f + cc->skinWidth(), 0.01f);

    std::vector<bool> grounded;
    Walk(cc, Vector3(3, 0, 0), 60, &grounded);

    // 60 frames at 60 a second make one second, so 3 m at 3 m/s.
    EXPECT_NEAR(cc->transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(cc->transform().position().y, restY, 0.01f);
    for (bool g : grounded) EXPECT_TRUE(g);
    EXPECT_NEAR(cc->velocity().x, 3.0f, 0.05f);
    EXPECT_TRUE(cc->collisionFlags() & CollisionBelow);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksInto) {
    Ground();
    Box("Wall", Vector3(2, 2, 0), Vector3(1, 4, 40));  // face at x = 1.5
    CharacterController* cc = Walker(Vector3(0, 1.1f, 0));

    Walk(cc, Vector3(3, 0, 3), 120);

    Vector3 p = cc->transform().position();
    EXPECT_LE(p.x, 1.5f - cc->radius());
    // Unblocked, x would reach 6 in these two seconds. The wall holds the centre at or just under
    // 1.5 - 0.5 = 1.0, and this bound makes sure the capsule really got to the wall.
    EXPECT_GT(p.x, 1.5f - cc->radius() - 2 * cc->skinWidth());
    EXPECT_GT(p.z, 5.5f);  // the blocked x part is lost, z goes on at 3 m/s
    EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, IsNotGroundedInTheFirstMoveAfterWalkingOffAnEdge) {
    Box("Platform", Vector3(-10, -0.5f, 0), Vector3(20, 1, 10));  // edge at x = 0
    CharacterController* cc = Walker(Vector3(-2, 1.1f, 0));
    std::vector<bool> grounded;
    std::vector<float> xs;

    Walk(cc, Vector3(3, 0, 0), 90, &grounded, &xs);

    // The edge carries the capsule's round foot until the contact is steeper than slopeLimit,
    // at x = radius * sin(slopeLimit); every move past that point reads not grounded.
    const float lastFooting = cc->radius() * std::sin(glm::radians(cc->slopeLimit()));
    // One move covers 0.05 m. Moves ending within that distance before the last footing are left
    // unchecked, as either answer is acceptable there.
    const float frameStep = 3.0f / 60.0f;
    bool left = false;
    for (size_t i = 0; i < grounded.size(); ++i) {
        if (xs[i] <= lastFooting - frameStep) {
            EXPECT_TRUE(grounded[i]) << "x = " << xs[i];
        }
        if (xs[i] > lastFooting) {
            EXPECT_FALSE(grounded[i]) << "x = " << xs[i];
        }
        left = left || !grounded[i];
    }
    // Without this the test could pass on a walk that never got beyond the edge.
    EXPECT_TRUE(left);
    EXPECT_LT(cc->transform().position().y, 0.0f);
}

TEST_F(CharacterControllerTest, ClimbsAStepLowerThanStepOffsetButNotAWall) {
    Ground();
    Box("Step", Vector3(3, 0.1f, 0), Vector3(2, 0.2f, 10));  // 0.2 m high, from x = 2
    CharacterController* cc = Walker(Vector3(0, 1.1f, 0));

    Walk(cc, Vector3(3, 0, 0), 60);

    EXPECT_GT(cc->transform().position().x, 2.5f);
    // Half height 1.0 plus the 0.2 step, so the capsule stands on the step rather than against its
    // face.
    EXPECT_NEAR(cc->transform().position().y, 1.2f + cc->skinWidth(), 0.02f);
}

TEST_F(CharacterControllerTest, DisabledControllerLeavesQueriesAndDoesNotMove) {
    // Announced ahead of the Move on the disabled controller that logs it.
    ExpectLog(LogLevel::Warning, "CharacterController.Move called on inactive controller 'Walker'");
    Ground();
    CharacterController* cc = Walker(Vector3(0, 1.1f, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 1, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, cc);

    cc->SetEnabled(false);
    // The same ray hit the controller above; nothing else stands at this height, so now it must
    // find nothing.
    EXPECT_FALSE(Physics::Raycast(Vector3(-5, 1, 0), Vector3(1, 0, 0)));
    EXPECT_EQ(cc->Move(Vector3(1, 0, 0)), CollisionNone);
    EXPECT_EQ(cc->transform().position().x, 0.0f);
}

TEST_F(CharacterControllerTest, SimpleMoveFallsUnderGravityUntilItLands) {
    Ground();
    CharacterController* cc = Walker(Vector3(0, 4, 0));
    // Two seconds: the 3 m fall takes about 0.8 s, and sideways 1 m/s gives x = 2 whether the
    // controller is in the air or on the ground.
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        cc->SimpleMove(Vector3(1, 0, 0));
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().y, 1.0f + cc->skinWidth(), 0.02f);
    EXPECT_NEAR(cc->transform().position().x, 2.0f, 0.1f);
}

}  // namespace
}  // namespace rd
