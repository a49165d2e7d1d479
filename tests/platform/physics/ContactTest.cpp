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
    float speed;        ///< m/s, straight down
    float startHeight;  ///< varies where in a substep the sphere meets the box
};

class TunnelTest : public test::PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

// Continuous bodies hold at any speed a fall reaches; discrete ones only while a substep moves
// them less than the plate is thick.
TEST_P(TunnelTest, SmallFastSphereStopsOnAThinBox) {
    const TunnelCase& c = GetParam();
    Box("Plate", Vector3(0, -0.15f, 0), Vector3(4, 0.3f, 4));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vector3(0, c.startHeight, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.05f);
    RigidbodyDef def;
    def.mass = 0.3f;
    def.collisionDetectionMode = c.mode;
    auto* rb = ball->AddComponent<Rigidbody>(def);
    rb->SetVelocity(Vector3(0, -c.speed, 0));

    RunFor(1.0f);

    EXPECT_GT(ball->transform().position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, TunnelTest,
    ::testing::Values(TunnelCase{"ContinuousAt40A", CollisionDetectionMode::Continuous, 40, 2.0f},
                      TunnelCase{"ContinuousAt40B", CollisionDetectionMode::Continuous, 40, 2.067f},
                      TunnelCase{"ContinuousAt40C", CollisionDetectionMode::Continuous, 40, 2.133f},
                      TunnelCase{"ContinuousAt80", CollisionDetectionMode::Continuous, 80, 2.05f},
                      TunnelCase{"DiscreteAt20A", CollisionDetectionMode::Discrete, 20, 2.0f},
                      TunnelCase{"DiscreteAt20B", CollisionDetectionMode::Discrete, 20, 2.067f},
                      TunnelCase{"DiscreteAt20C", CollisionDetectionMode::Discrete, 20, 2.133f}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimbCase {
    const char* name;
    int direction;     ///< capsule axis: 0 x (across the fall), 1 y (along it)
    Vector3 velocity;  ///< m/s
    Vector3 spin;      ///< rad/s
    float tilt;        ///< degrees the ledge is tilted about x
};

class LimbTunnelTest : public test::PhysicsTest, public ::testing::WithParamInterface<LimbCase> {};

// A forearm of the rig (the thinnest limb) thrown at a thin tilted ledge as fast as a fall gets:
// it ends up above the ledge's surface, never below it.
TEST_P(LimbTunnelTest, AFastLimbDoesNotPassThroughAThinLedge) {
    const LimbCase& c = GetParam();
    GameObject* ledge = Box("Ledge", Vector3(0), Vector3(4, 0.3f, 3));
    ledge->transform().SetEulerAngles(Vector3(c.tilt, 0, 0));
    GameObject* limb = GameObject::Create("Forearm");
    limb->transform().SetPosition(Vector3(0, 2.2f, 0) - glm::normalize(c.velocity) * 0.2f);
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.05f);
    capsule->SetHeight(0.35f);
    capsule->SetDirection(c.direction);
    RigidbodyDef def;
    def.mass = 1.5f;
    def.collisionDetectionMode = CollisionDetectionMode::Continuous;
    auto* rb = limb->AddComponent<Rigidbody>(def);
    rb->SetVelocity(c.velocity);
    rb->SetAngularVelocity(c.spin);

    float lowest = 1e9f;
    const Vector3 up = ledge->transform().rotation() * Vector3(0, 1, 0);
    for (int i = 0; i < 25; ++i) {
        RunSteps(1);
        const Vector3 p = limb->transform().position();
        // Only while over the ledge: a limb that slides off its edge may fall past it.
        if (std::abs(p.x) < 1.8f &&
            std::abs(glm::dot(p, ledge->transform().rotation() * Vector3(0, 0, 1))) < 1.3f)
            lowest = std::min(lowest, glm::dot(p, up));
    }
    EXPECT_GT(lowest, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Throws, LimbTunnelTest,
    ::testing::Values(LimbCase{"AcrossAt40", 0, {0, -40, 0}, {0, 0, 0}, 0},
                      LimbCase{"EndOnAt40", 1, {0, -40, 0}, {0, 0, 0}, 0},
                      LimbCase{"TumblingAt40", 0, {0, -40, 0}, {30, 10, 25}, 0},
                      LimbCase{"SlantingOntoATiltedLedgeAt45", 0, {0, -40, 20}, {0, 0, 20}, 25},
                      LimbCase{"EndOnTumblingAt60", 1, {0, -60, 0}, {20, 0, 20}, 0}),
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

struct RestCase {
    const char* name;
    Vector3 center;  ///< of the capsule on its body: off-centre makes the body a compound
    Vector3 tilt;    ///< of the ground box, degrees
};

void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

class CapsuleRestTest : public test::PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

// A capsule dropped lying down settles on its side on a box, at rest and still lying along it,
// and reports the landing once with the box's normal.
TEST_P(CapsuleRestTest, ACapsuleDroppedFlatComesToRestOnItsSide) {
    const RestCase& c = GetParam();
    GameObject* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    ground->transform().SetRotation(Quaternion(glm::radians(c.tilt)));
    GameObject* limb = GameObject::Create("Limb");
    limb->transform().SetPosition(Vector3(0, 1.0f, 0) - c.center);
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.1f);
    capsule->SetHeight(0.8f);
    capsule->SetDirection(CapsuleCollider::X);
    capsule->SetCenter(c.center);
    capsule->SetFriction(0.8f);
    RigidbodyDef def;
    def.mass = 3;
    def.collisionDetectionMode = CollisionDetectionMode::Continuous;
    auto* body = limb->AddComponent<Rigidbody>(def);
    auto* log = Add<ContactRecorder>(limb);

    RunFor(2.0f);

    const Vector3 up = ground->transform().rotation() * Vector3(0, 1, 0);
    const Vector3 centre = limb->transform().TransformPoint(c.center);
    const Vector3 axis = limb->transform().rotation() * Vector3(1, 0, 0);
    // Height above the box's top face.
    EXPECT_NEAR(glm::dot(centre - ground->transform().position(), up) - 0.5f, 0.1f, 0.01f);
    EXPECT_LT(std::abs(glm::dot(axis, up)), 0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_LT(glm::length(body->angularVelocity()), 0.1f);
    ASSERT_EQ(log->CollisionsWith(ground), 1);
    EXPECT_GT(glm::dot(log->collisions[0].normal, up), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, CapsuleRestTest,
    ::testing::Values(RestCase{"Centred", Vector3(0.0f), Vector3(0.0f)},
                      RestCase{"OffCentreCompound", Vector3(0.3f, 0.1f, 0), Vector3(0.0f)},
                      RestCase{"AlongATiltedBox", Vector3(0.0f), Vector3(0, 0, 8)}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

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
