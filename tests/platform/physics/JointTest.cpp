/*
 * Runs each check twice, once with a cone joint and once with a limited hinge, on two capsules
 * joined end to end. Capsule builds the bodies, Connect puts the joint on the lower object and
 * points it at the upper one's body, and AnchorGap measures how far the joint has been pulled
 * apart. The tests then step the engine and look at when the joint exists: it needs both bodies,
 * goes when either one goes, and comes back for a new body on its own object.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "support/PhysicsTestScene.h"

namespace rd {
namespace {

enum class Kind { Cone, Hinge };

// A kinematic upper capsule and a dynamic lower one hanging from it by a joint at their meeting
// point; the lower one is flung sideways so the joint has to work.
class JointTest : public test::PhysicsTest, public ::testing::WithParamInterface<Kind> {
protected:
    // The radius is small against the height of 1, so each capsule reaches 0.5 above and below its
    // position. The collider is added before the body.
    GameObject* Capsule(const std::string& name, const Vector3& position, bool kinematic) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->SetRadius(0.1f);
        cap->SetHeight(1.0f);
        RigidbodyDef def;
        def.isKinematic = kinematic;
        go->AddComponent<Rigidbody>(def);
        return go;
    }
    // The upper object must already have its Rigidbody, because its pointer is read here. The
    // hinge turns about z, so a push along x swings the lower capsule in the plane the hinge
    // leaves free.
    Joint* Connect(GameObject* lower, GameObject* upper) {
        Joint* j = nullptr;
        if (GetParam() == Kind::Cone) {
            auto* cj = lower->AddComponent<CharacterJoint>();
            cj->SetAxis(Vector3(0, 1, 0));
            cj->SetSwingAxis(Vector3(1, 0, 0));
            j = cj;
        } else {
            auto* hj = lower->AddComponent<HingeJoint>();
            hj->SetAxis(Vector3(0, 0, 1));
            hj->SetUseLimits(true);
            hj->SetLimits({-60, 60});
            j = hj;
        }
        j->SetConnectedBody(upper->GetComponent<Rigidbody>());
        // In the lower capsule's space this is its top end: with its centre at y = 4 the anchor
        // lies at 4.5, which is also the bottom end of the upper capsule at 5 - 0.5.
        j->SetAnchor(Vector3(0, 0.5f, 0));
        return j;
    }
    // Takes each body's anchor to world space through its own transform; the two points coincide
    // while the joint holds, so the result is the joint's error.
    static float AnchorGap(Joint* j) {
        Vector3 a = j->transform().TransformPoint(j->anchor());
        Vector3 b = j->connectedBody()->transform().TransformPoint(j->connectedAnchor());
        return glm::length(a - b);
    }
};

TEST_P(JointTest, HoldsTheTwoBodiesTogetherWhileTheySwing) {
    GameObject* upper = Capsule("Upper", Vector3(0, 5, 0), true);
    GameObject* lower = Capsule("Lower", Vector3(0, 4, 0), false);
    auto* upperLog = Add<test::ContactRecorder>(upper);
    auto* lowerLog = Add<test::ContactRecorder>(lower);
    Joint* joint = Connect(lower, upper);
    lower->GetComponent<Rigidbody>()->SetVelocity(Vector3(4, 0, 0));

    float worst = 0;
    float lowest = 5;
    // One step gives the joint its chance to be created before the gap is measured.
    RunSteps(1);
    ASSERT_TRUE(joint->isCreated());
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        worst = std::max(worst, AnchorGap(joint));
        lowest = std::min(lowest, lower->transform().position().y);
    }

    EXPECT_LT(worst, 0.05f);
    // The centre hangs 0.5 below the anchor at 4.5, so 4.0 is the lowest point of a perfect swing;
    // 0.1 is left for solver error.
    EXPECT_GT(lowest, 3.9f);
    // The capsules overlap at the joint, yet linked bodies never collide.
    EXPECT_TRUE(upperLog->collisions.empty());
    EXPECT_TRUE(lowerLog->collisions.empty());
}

TEST_P(JointTest, WaitsForBothBodiesAndGoesBeforeThem) {
    GameObject* upper = Capsule("Upper", Vector3(0, 5, 0), true);
    upper->SetActive(false);
    GameObject* lower = Capsule("Lower", Vector3(0, 4, 0), false);
    Joint* joint = Connect(lower, upper);
    RunSteps(2);
    EXPECT_FALSE(joint->isCreated());

    upper->SetActive(true);
    RunSteps(2);
    EXPECT_TRUE(joint->isCreated());

    // The Ref shows that the joint component outlives the destroyed upper body, while isCreated
    // tells that the joint itself is gone.
    Ref<Joint> ref = joint;
    Destroy(upper);
    RunFor(0.5f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(joint->isCreated());
    EXPECT_LT(lower->transform().position().y, 3.0f);  // falls free
}

TEST_P(JointTest, FollowsABodyOfItsOwnObjectThatIsReplaced) {
    GameObject* upper = Capsule("Upper", Vector3(0, 5, 0), true);
    GameObject* lower = Capsule("Lower", Vector3(0, 4, 0), false);
    Joint* joint = Connect(lower, upper);
    RunSteps(2);
    ASSERT_TRUE(joint->isCreated());

    // Going at the end of the frame already counts as gone.
    Destroy(lower->GetComponent<Rigidbody>());
    RunSteps(1);
    EXPECT_FALSE(joint->isCreated());
    // Lets the frame end, so the old body is really removed before a new one is added to the same
    // object.
    RunFrames(1);

    Rigidbody* second = lower->AddComponent<Rigidbody>();
    RunSteps(2);
    ASSERT_TRUE(joint->isCreated());
    EXPECT_EQ(second, lower->GetComponent<Rigidbody>());
    for (int i = 0; i < 30; ++i) RunFrames(1);
    EXPECT_LT(AnchorGap(joint), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JointTest, ::testing::Values(Kind::Cone, Kind::Hinge), [](const auto& info) {
    return std::string(info.param == Kind::Cone ? "CharacterJoint" : "HingeJoint");
});

}  // namespace
}  // namespace rd
