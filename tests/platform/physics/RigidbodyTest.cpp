/*
 * Checks how bodies move under forces, constraints, gravity and changes between kinematic and
 * dynamic. Most tests build a box from a RigidbodyDef, run a fixed number of steps or seconds and
 * compare the pose or velocity with a value worked out by hand. Transform and body have to agree
 * in both directions: simulated motion shows in the transform, and a transform set by the test
 * reaches the body. The last test runs a whole scene twice and compares the results exactly.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestScene.h"

namespace rd {
namespace {

class RigidbodyTest : public test::PhysicsTest {};

// Adds a force in the first FixedUpdate and reads the velocity in the next one, before the step
// after it: exactly one fixed step apart.
class OneStepForce : public Behaviour {
public:
    Vector3 force{0.0f};
    ForceMode mode = ForceMode::Force;
    // Counts FixedUpdate calls; the test reads it to be sure that the velocity in after was really
    // taken.
    int step = 0;
    Vector3 before{0.0f}, after{0.0f};
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        if (step == 0) {
            // Read before the force is added, so that even a mode acting at once shows up in the
            // difference.
            before = rb->velocity();
            rb->AddForce(force, mode);
        } else if (step == 1) {
            after = rb->velocity();
        }
        ++step;
    }
};

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedDeltaV;  ///< for 10 N (or its equivalent) on 2 kg
};

class ForceModeTest : public test::PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityOverOneFixedStepAsItsModeSays) {
    RigidbodyDef def;
    def.mass = 2;
    // Without gravity the force is the only thing that changes the velocity, and y must stay at 0.
    def.useGravity = false;
    GameObject* box = Box("Box", Vector3(0), Vector3(1), &def);
    auto* probe = Add<OneStepForce>(box);
    probe->force = Vector3(10, 0, 0);
    probe->mode = GetParam().mode;

    // The first step adds the force and the second reads its effect; the third is slack.
    RunSteps(3);

    ASSERT_GE(probe->step, 2);
    Vector3 dv = probe->after - probe->before;
    EXPECT_NEAR(dv.x, GetParam().expectedDeltaV, 1e-4f);
    EXPECT_NEAR(dv.y, 0.0f, 1e-6f);
}

// The fixed step is 0.02 s and the mass 2. Force gives 10 * 0.02 / 2 = 0.1, Acceleration leaves
// out the mass and gives 0.2, Impulse leaves out the time and gives 5, and VelocityChange leaves
// out both and gives 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FreezeCase {
    const char* name;
    uint32_t constraints;
    bool movesX, movesY, movesZ;
};

class FreezeTest : public test::PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesDoNotMoveUnderVelocityOrGravity) {
    const FreezeCase& c = GetParam();
    RigidbodyDef def;
    def.constraints = c.constraints;
    GameObject* box = Box("Box", Vector3(0, 10, 0), Vector3(1), &def);
    // A free axis x or z drifts about 0.5 in the half second. On y gravity outweighs the push and
    // the box ends about 0.7 lower, so each free axis clears the 0.1 threshold.
    box->GetComponent<Rigidbody>()->AddForce(Vector3(1, 1, 1), ForceMode::VelocityChange);

    RunFor(0.5f);

    Vector3 moved = box->transform().position() - Vector3(0, 10, 0);
    // Comparing the two booleans checks both ways: a frozen axis must stay and a free one must
    // move.
    EXPECT_EQ(std::abs(moved.x) > 0.1f, c.movesX) << moved.x;
    EXPECT_EQ(std::abs(moved.y) > 0.1f, c.movesY) << moved.y;
    EXPECT_EQ(std::abs(moved.z) > 0.1f, c.movesZ) << moved.z;
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeTest,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints::None, true, true, true},
                      FreezeCase{"X", RigidbodyConstraints::FreezePositionX, false, true, true},
                      FreezeCase{"Y", RigidbodyConstraints::FreezePositionY, true, false, true},
                      FreezeCase{"Z", RigidbodyConstraints::FreezePositionZ, true, true, false},
                      FreezeCase{"All", RigidbodyConstraints::FreezePosition, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The constraint holds the body against the simulation only; a move of the parent must still carry
// both the transform and the body along.
TEST_F(RigidbodyTest, FrozenBodyStillTravelsWithItsParentTransform) {
    GameObject* carrier = GameObject::Create("Carrier");
    GameObject* hips = GameObject::Create("Hips", &carrier->transform());
    hips->AddComponent<SphereCollider>();
    RigidbodyDef def;
    def.constraints = RigidbodyConstraints::FreezePosition;
    hips->AddComponent<Rigidbody>(def);
    RunFor(0.2f);

    carrier->transform().SetPosition(Vector3(3, 0, 0));
    RunFor(0.2f);

    EXPECT_NEAR(hips->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(hips->GetComponent<Rigidbody>()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(hips->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMadeDynamicKeepsItsPoseThenFalls) {
    RigidbodyDef def;
    def.isKinematic = true;
    GameObject* box = Box("Box", Vector3(0, 5, 0), Vector3(1), &def);
    auto* rb = box->GetComponent<Rigidbody>();
    const Quaternion tilt = EulerDegrees(Vector3(0, 0, 30));
    RunFor(0.5f);
    EXPECT_NEAR(box->transform().position().y, 5.0f, 1e-5f) << "kinematic bodies ignore gravity";

    // The new pose is set while the body is still kinematic, and no step runs before the switch.
    // The dynamic body must start from this pose and not from the last one simulated.
    box->transform().SetPositionAndRotation(Vector3(1, 6, 0), tilt);
    rb->SetIsKinematic(false);
    RunSteps(1);
    EXPECT_NEAR(box->transform().position().x, 1.0f, 1e-4f);
    // One step of gravity moves the box by only about 0.004, well within the tolerance.
    EXPECT_NEAR(box->transform().position().y, 6.0f, 0.01f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(box->transform().rotation(), tilt)), 1.0f, 1e-4f);

    RunFor(0.5f);
    EXPECT_LT(box->transform().position().y, 5.0f);
    EXPECT_LT(rb->velocity().y, -4.0f);
}

TEST_F(RigidbodyTest, DynamicMadeKinematicStopsAndFollowsItsTransform) {
    RigidbodyDef def;
    GameObject* box = Box("Box", Vector3(0, 10, 0), Vector3(1), &def);
    auto* rb = box->GetComponent<Rigidbody>();
    RunFor(0.5f);
    rb->SetIsKinematic(true);
    // Read after the switch, so any later drift from leftover velocity or gravity would show.
    const float heldAt = box->transform().position().y;
    RunFor(0.5f);
    EXPECT_NEAR(box->transform().position().y, heldAt, 1e-5f);

    box->transform().SetPosition(Vector3(4, 2, 0));
    RunSteps(1);
    EXPECT_NEAR(glm::length(rb->position() - Vector3(4, 2, 0)), 0.0f, 1e-5f);
    RaycastHit hit;
    // The cast checks that the collider moved too: the box is centred at y = 2, so its top is at
    // 2.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(4, 10, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
    RigidbodyDef kin;
    kin.isKinematic = true;
    kin.useGravity = false;
    GameObject* pusher = Box("Pusher", Vector3(-2, 0.5f, 0), Vector3(1), &kin);
    Ground();
    RigidbodyDef dyn;
    GameObject* crate = Box("Crate", Vector3(0, 0.5f, 0), Vector3(1), &dyn);
    auto* rb = pusher->GetComponent<Rigidbody>();

    for (int i = 0; i < 60; ++i) {
        // The target is taken from the body's current position, so each move needs its own step
        // before the next; 60 moves of 0.05 bring the pusher from -2 to 1.
        rb->MovePosition(rb->position() + Vector3(0.05f, 0, 0));
        RunSteps(1);
    }

    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-3f);
    // The pusher's front face ends at 1.5, so a crate pushed ahead of it has its centre near 2.
    EXPECT_GT(crate->transform().position().x, 1.5f);
}

TEST_F(RigidbodyTest, BodyWithSleepingDisallowedStaysAwakeAtRest) {
    Ground();
    RigidbodyDef def;
    def.sleepingAllowed = false;
    GameObject* a = Box("A", Vector3(-2, 0.5f, 0), Vector3(1), &def);
    // The definition is reused, and the first box must keep the setting it was created with. The
    // second box is the control: it shows that 4 seconds are enough to fall asleep.
    def.sleepingAllowed = true;
    GameObject* b = Box("B", Vector3(2, 0.5f, 0), Vector3(1), &def);

    RunFor(4.0f);

    EXPECT_FALSE(a->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(b->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(RigidbodyTest, GravityIsSettableAndOffPerBody) {
    Physics::SetGravity(Vector3(0, -20, 0));
    RigidbodyDef def;
    GameObject* falling = Box("Falling", Vector3(0, 50, 0), Vector3(1), &def);
    def.useGravity = false;
    GameObject* floating = Box("Floating", Vector3(5, 50, 0), Vector3(1), &def);

    RunFor(1.0f);

    // From rest, one second at 20 per second squared gives a speed of 20.
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -20.0f, 0.1f);
    EXPECT_NEAR(floating->transform().position().y, 50.0f, 1e-5f);
}

TEST_F(RigidbodyTest, SameSceneRunTwiceEndsBitForBitTheSame) {
    // Builds the pile, lets it fall and returns copies of the positions, because the boxes do not
    // survive the engine being replaced.
    auto run = [this] {
        Ground();
        RigidbodyDef def;
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 8; ++i) {
            // Small offsets and a different tilt for each box make the pile tumble, so the result
            // depends on many contacts. Box 4, for example, starts at (0.3, 5.4, 0).
            GameObject* box =
                Box("Box", Vector3(0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)),
                    Vector3(1), &def);
            box->transform().SetRotation(EulerDegrees(Vector3(10.0f * float(i), 7.0f * float(i), 0)));
            boxes.push_back(box);
        }
        RunFor(3.0f);
        std::vector<Vector3> out;
        for (GameObject* b : boxes) out.push_back(b->transform().position());
        return out;
    };
    std::vector<Vector3> first = run();
    // The old engine is destroyed before the new one is built, so the two never exist at the same
    // time and the second run starts from a fresh world.
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>());
    std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality is meant here; a tolerance would hide small differences between the runs.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace rd
