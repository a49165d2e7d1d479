#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestScene.h"

namespace rd {
namespace {

using test::ContactRecorder;

class ContactTest : public test::PhysicsTest {};

TEST_F(ContactTest, BoxDroppedOnGroundRestsThereAndReportsTheLandingOnce) {
    GameObject* ground = Ground();
    RigidbodyDef def;
    GameObject* box = Box("Box", Vector3(0, 5, 0), Vector3(1), &def);
    auto* boxLog = Add<ContactRecorder>(box);
    auto* groundLog = Add<ContactRecorder>(ground);

    RunFor(3.0f);

    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.05f);
    ASSERT_EQ(boxLog->collisions.size(), 1u);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const auto& hit = boxLog->collisions[0];
    EXPECT_EQ(hit.other.get(), ground->GetComponent<Collider>());
    EXPECT_EQ(hit.otherBody.get(), nullptr);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Fell 4.5 m: the ground comes at it at sqrt(2 g h).
    const float impact = std::sqrt(2.0f * 9.81f * 4.5f);
    EXPECT_NEAR(hit.relativeVelocity.y, impact, 0.3f);
    EXPECT_NEAR(groundLog->collisions[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(groundLog->collisions[0].relativeVelocity.y, -impact, 0.3f);
    EXPECT_EQ(groundLog->collisions[0].other.get(), box->GetComponent<Collider>());
}

struct TunnelCase {
    const char* name;
    CollisionDetectionMode mode;
    float startHeight;  ///< varies where in a substep the sphere meets the box
};

class TunnelTest : public test::PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(TunnelTest, SmallSphereAt40MetresPerSecondStopsOnAThinBox) {
    const TunnelCase& c = GetParam();
    Box("Plate", Vector3(0, -0.15f, 0), Vector3(4, 0.3f, 4));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vector3(0, c.startHeight, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.05f);
    RigidbodyDef def;
    def.mass = 0.3f;
    def.collisionDetectionMode = c.mode;
    auto* rb = ball->AddComponent<Rigidbody>(def);
    rb->SetVelocity(Vector3(0, -40, 0));

    RunFor(1.0f);

    EXPECT_GT(ball->transform().position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, TunnelTest,
    ::testing::Values(TunnelCase{"ContinuousA", CollisionDetectionMode::Continuous, 2.0f},
                      TunnelCase{"ContinuousB", CollisionDetectionMode::Continuous, 2.067f},
                      TunnelCase{"ContinuousC", CollisionDetectionMode::Continuous, 2.133f},
                      TunnelCase{"DiscreteA", CollisionDetectionMode::Discrete, 2.0f},
                      TunnelCase{"DiscreteB", CollisionDetectionMode::Discrete, 2.067f},
                      TunnelCase{"DiscreteC", CollisionDetectionMode::Discrete, 2.133f}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic ball carried through a static trigger by its transform, at 6 m/s.
class Shuttle : public Behaviour {
public:
    float direction = 1;
    void Update() override {
        Vector3 p = transform().position();
        p.x += direction * 6.0f * Time::deltaTime();
        if (p.x > 3) direction = -1;
        if (p.x < -3) direction = 1;
        transform().SetPosition(p);
    }
};

TEST_F(ContactTest, TriggerFiresOncePerEntryOnBothSides) {
    GameObject* zone = Box("Zone", Vector3(0), Vector3(2));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = Add<ContactRecorder>(zone);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vector3(-3, 0, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    RigidbodyDef def;
    def.isKinematic = true;
    ball->AddComponent<Rigidbody>(def);
    auto* ballLog = Add<ContactRecorder>(ball);
    Add<Shuttle>(ball);

    // -3 -> 3 takes 1 s; inside for about a third of it.
    RunFor(1.1f);
    EXPECT_EQ(zoneLog->triggers.size(), 1u);
    ASSERT_EQ(ballLog->triggers.size(), 1u);
    EXPECT_EQ(ballLog->triggers[0].get(), zone->GetComponent<Collider>());
    EXPECT_EQ(zoneLog->triggers[0].get(), ball->GetComponent<Collider>());
    EXPECT_TRUE(zoneLog->collisions.empty());

    RunFor(1.0f);  // back through
    EXPECT_EQ(zoneLog->triggers.size(), 2u);
    EXPECT_EQ(ballLog->triggers.size(), 2u);
}

TEST_F(ContactTest, BodyFallingThroughATriggerEntersItOnceAndIsNotStopped) {
    GameObject* zone = Box("Zone", Vector3(0, 2, 0), Vector3(3, 1, 3));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = Add<ContactRecorder>(zone);
    RigidbodyDef def;
    GameObject* box = Box("Box", Vector3(0, 5, 0), Vector3(0.5f), &def);

    RunFor(1.5f);

    EXPECT_EQ(zoneLog->triggers.size(), 1u);
    EXPECT_LT(box->transform().position().y, 0.0f);
}

TEST_F(ContactTest, CallbacksReachTheColliderObjectAndItsRigidbodyParent) {
    GameObject* ground = Ground();
    auto* groundLog = Add<ContactRecorder>(ground);
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition(Vector3(0, 3, 0));
    auto* rb = body->AddComponent<Rigidbody>();
    auto* bodyLog = Add<ContactRecorder>(body);
    GameObject* shape = GameObject::Create("Shape", &body->transform());
    shape->transform().SetLocalPosition(Vector3(0, -1, 0));
    auto* shapeCollider = shape->AddComponent<BoxCollider>();
    auto* shapeLog = Add<ContactRecorder>(shape);

    RunFor(2.0f);

    EXPECT_EQ(shapeCollider->attachedRigidbody(), rb);
    ASSERT_EQ(bodyLog->collisions.size(), 1u);
    ASSERT_EQ(shapeLog->collisions.size(), 1u);
    EXPECT_EQ(bodyLog->collisions[0].otherObject, ground);
    EXPECT_EQ(shapeLog->collisions[0].otherObject, ground);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_EQ(groundLog->collisions[0].other.get(), shapeCollider);
    EXPECT_EQ(groundLog->collisions[0].otherBody.get(), rb);
    // The child's box carries the body: it rests on the ground, the body 1 m above.
    EXPECT_NEAR(body->transform().position().y, 1.5f, 0.02f);
}

TEST_F(ContactTest, RestingPairDoesNotReportAgainUntilItSeparates) {
    Ground();
    RigidbodyDef def;
    GameObject* box = Box("Box", Vector3(0, 0.6f, 0), Vector3(1), &def);
    auto* log = Add<ContactRecorder>(box);
    RunFor(1.0f);
    ASSERT_EQ(log->collisions.size(), 1u);

    box->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 5, 0));
    RunFor(2.0f);
    EXPECT_EQ(log->collisions.size(), 2u);
}

// A chain of three capsules, like a leg, falling feet first from 20 m.
TEST_F(ContactTest, LimbLandingHardStillMovesFastInsideItsFirstContact) {
    Ground();
    std::vector<GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("Part" + std::to_string(i));
        part->transform().SetPosition(Vector3(0, 20.5f + 0.5f * float(i), 0));
        auto* cap = part->AddComponent<CapsuleCollider>();
        cap->SetRadius(0.08f);
        cap->SetHeight(0.5f);
        RigidbodyDef def;
        def.mass = 3;
        def.collisionDetectionMode = CollisionDetectionMode::Continuous;
        part->AddComponent<Rigidbody>(def);
        if (i > 0) {
            auto* joint = part->AddComponent<CharacterJoint>();
            joint->SetConnectedBody(parts.back()->GetComponent<Rigidbody>());
            joint->SetAnchor(Vector3(0, -0.25f, 0));
        }
        parts.push_back(part);
    }
    auto* footLog = Add<ContactRecorder>(parts[0]);

    RunFor(3.0f);

    ASSERT_FALSE(footLog->collisions.empty());
    EXPECT_LT(footLog->collisions[0].ownVelocity.y, -4.5f);
    EXPECT_GT(footLog->collisions[0].relativeVelocity.y, 15.0f);
}

// Counts its callbacks and destroys its victims from inside the first one.
class Destroyer : public Behaviour {
public:
    int* calls = nullptr;
    std::vector<Object*> victims;
    void OnCollisionEnter(const Collision&) override {
        ++*calls;
        for (Object* v : victims) Destroy(v);
        victims.clear();
    }
};

TEST_F(ContactTest, DestroyingObjectsInsideACollisionCallbackIsSafe) {
    GameObject* ground = Ground();
    RigidbodyDef def;
    // Both land in the same fixed step; whichever is told first destroys the other and the ground.
    GameObject* a = Box("A", Vector3(-2, 1, 0), Vector3(1), &def);
    GameObject* b = Box("B", Vector3(2, 1, 0), Vector3(1), &def);
    int callsA = 0, callsB = 0;
    auto* da = Add<Destroyer>(a);
    da->calls = &callsA;
    da->victims = {b, ground->GetComponent<Collider>()};
    auto* db = Add<Destroyer>(b);
    db->calls = &callsB;
    db->victims = {a, ground->GetComponent<Collider>()};
    Ref<GameObject> refA = a, refB = b;
    Ref<Collider> groundCollider = ground->GetComponent<Collider>();

    RunFor(1.0f);

    EXPECT_EQ(callsA + callsB, 1);
    EXPECT_NE(bool(refA), bool(refB));
    EXPECT_FALSE(groundCollider);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
    auto& world = engine->GetModule<PhysicsWorld>();
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(world.colliderCount(), 1u);
    // The survivor has nothing left to stand on.
    GameObject* survivor = refA ? refA.get() : refB.get();
    EXPECT_LT(survivor->transform().position().y, 0.0f);
}

}  // namespace
}  // namespace rd
