/*
 * Builds one character rig over a ground slab inside a running engine and checks how
 * RagdollControl switches its bodies between two modes: animated, with kinematic bodies and
 * colliders off, and ragdoll, with colliders on and velocities that can be set. SetUp makes a
 * fresh rig for each test, and tests that need moving bodies then call Hang, which puts the rig in
 * the air at a known velocity. After that a test makes its calls and reads the bodies, poses and
 * animator straight from the control's own fields.
 */
#include <gtest/gtest.h>

#include "level/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterRig.h"
#include "player/RagdollControl.h"
#include "scenes/GameSetup.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

// A layer index, not a mask: SetLayer takes it as it is, while the layer registration and
// _layerCheck need it as the bit 1u << 6.
constexpr int kGround = 6;

/// One rig from data/characters.json above a ground slab on the environment layer.
class RagdollControlTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameLayers::Register(1u << kGround);
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(kGround);
        // The slab is 1 high, so a centre at y = -0.5 puts its top face at y = 0, and heights in
        // the tests can be read as distance above the ground.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        character = GameObject::Create("Character");
        // Static, so the character file is loaded at the first SetUp and shared by the later
        // tests; the rig itself is built anew each time.
        static const CharacterData data = GameData::LoadCharacters(GameSetup::DefaultDataFolder());
        ragdoll = CharacterRig::BuildModel(*character, data, false);
        // Must name the layer the slab is on, since the near-ground case of SetVelocityRoot
        // depends on the slab being found.
        ragdoll->_layerCheck = 1u << kGround;
        root = ragdoll->RootRigidbody();
    }
    /// Ragdoll mode without gravity, the root at `height` above the ground, every body at `v`.
    void Hang(float height, Vector3 v) {
        // The order matters: switching to ragdoll zeroes the velocities, so the switch comes first
        // and the velocity last. With gravity off, the frame in between adds no speed of its own.
        ragdoll->SetActiveRagdoll(true);
        ragdoll->SetGravity(false);
        // Takes off the root's own local height so that the root, not the character object, ends
        // at `height`: with a root 1 above the character, a height of 20 puts the character at 19.
        character->transform().SetPosition({0, height - ragdoll->RootIK()->localPosition().y, 0});
        RunFrames(1);
        ragdoll->SetVelocity(v);
    }

    GameObject* character = nullptr;
    RagdollControl* ragdoll = nullptr;
    Rigidbody* root = nullptr;
};

// One call of SetVelocityRoot: where the root hangs, how it moves before, the blend factor, and
// the velocity it must have afterwards.
struct Steer {
    const char* name;
    float height;  ///< root above the ground
    Vector3 velocity;
    float lerp;
    Vector3 expected;
};

class SetVelocityRoot : public RagdollControlTest, public ::testing::WithParamInterface<Steer> {};

TEST_P(SetVelocityRoot, SteersOnlyTheHorizontalVelocityWhenFallingOrNearGround) {
    const Steer& c = GetParam();
    Hang(c.height, c.velocity);
    // The target's y of 7 differs from every expected y, so a steered vertical speed would show at
    // once. For HalfwayBlend, x goes from 0 halfway to 4 and gives 2, z gives 1, and y stays -5.
    ragdoll->SetVelocityRoot({4, 7, 2}, c.lerp);
    Vector3 v = root->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << "the vertical speed is never steered";
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
}

// The first three cases fall at 5 high above the ground and show the blend factor held to 0..1.
// The next two are just as high but fall slowly or rise, so nothing changes; the last is not
// falling at all, yet is steered because the ground is near.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetVelocityRoot,
    ::testing::Values(Steer{"LerpAboveOneIsOne", 20, {0, -5, 0}, 2.0f, {4, -5, 2}},
                      Steer{"NegativeLerpIsZero", 20, {1, -5, 1}, -1.0f, {1, -5, 1}},
                      Steer{"HalfwayBlend", 20, {0, -5, 0}, 0.5f, {2, -5, 1}},
                      Steer{"SlowFallHighAboveGroundIsNotSteered", 20, {1, -0.5f, 0}, 1.0f, {1, -0.5f, 0}},
                      Steer{"RisingHighAboveGroundIsNotSteered", 20, {0, 3, 0}, 1.0f, {0, 3, 0}},
                      Steer{"AtRestOnTheGroundIsSteered", 0.5f, {0, 0, 0}, 1.0f, {4, 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollControlTest, EveryCharacterStartsAnimatedWithItsCollidersOff) {
    ASSERT_EQ(ragdoll->_rigidbodys.size(), 11u);
    EXPECT_EQ(ragdoll->_colliders.size(), 11u);
    EXPECT_EQ(ragdoll->_originPoses.size(), 11u);
    EXPECT_EQ(&ragdoll->RootIK()->gameObject(), &root->gameObject());
    EXPECT_EQ(root->gameObject().name(), "Pelvic");
    for (const Ref<Rigidbody>& b : ragdoll->_rigidbodys) EXPECT_TRUE(b->isKinematic());
    for (const Ref<Collider>& c : ragdoll->_colliders) EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(ragdoll->_myAnim->enabled());
}

TEST_F(RagdollControlTest, ALimbDestroyedWithTheRigStillInUseIsLeftOut) {
    GameObject* limb = &ragdoll->_rigidbodys.back()->gameObject();
    Destroy(limb);
    // Destruction takes effect by the end of the frame. The limb's slot stays in the list as an
    // empty reference, which is why the loop below tests each one, and 11 bodies leave 10 live.
    RunFrames(1);
    ragdoll->SetActiveRagdoll(true);
    ragdoll->SetVelocity({1, 2, 3});
    ragdoll->AddForce({0, 10, 0});
    ragdoll->SetGravity(false);
    ragdoll->SetActiveRagdoll(false);
    size_t live = 0;
    for (const Ref<Rigidbody>& b : ragdoll->_rigidbodys) {
        if (!b) continue;
        ++live;
        EXPECT_TRUE(b->isKinematic());
        EXPECT_FALSE(b->useGravity());
    }
    EXPECT_EQ(live, 10u);
}

TEST_F(RagdollControlTest, SwitchingToRagdollTwiceZeroesTheVelocitiesBothTimes) {
    Hang(10, {3, -4, 1});
    // Hang has already switched to ragdoll and then given every body a velocity, so this is the
    // repeated switch and has something to clear.
    ragdoll->SetActiveRagdoll(true);
    for (const Ref<Rigidbody>& b : ragdoll->_rigidbodys) EXPECT_EQ(b->velocity(), Vector3(0.0f));
    for (const Ref<Collider>& c : ragdoll->_colliders) EXPECT_TRUE(c->enabled());
    EXPECT_FALSE(ragdoll->_myAnim->enabled());
}

TEST_F(RagdollControlTest, DividingTheVelocityKeepsItsDirection) {
    Hang(10, {3, -4, 1});
    ragdoll->DivideVelocity(10);
    for (const Ref<Rigidbody>& b : ragdoll->_rigidbodys) {
        EXPECT_NEAR(b->velocity().x, 0.3f, 1e-5f);
        EXPECT_NEAR(b->velocity().y, -0.4f, 1e-5f);
        EXPECT_NEAR(b->velocity().z, 0.1f, 1e-5f);
    }
    // The bodies still hold a tenth of the first velocity, so an unchanged x of 0.3 shows that the
    // zero was ignored.
    ragdoll->DivideVelocity(0);
    EXPECT_NEAR(root->velocity().x, 0.3f, 1e-5f) << "a zero divisor leaves the bodies alone";
}

TEST_F(RagdollControlTest, BackToAnimatedPutsTheBonesAtTheirRecordedPlaces) {
    Hang(10, {0, -9, 0});
    ragdoll->SetGravity(true);
    // Lets the bodies fall as a ragdoll before the switch back. The comparison below is exact, so
    // the recorded local positions have to be written back as they are, not blended towards.
    RunFor(0.5f);
    ragdoll->SetActiveRagdoll(false);
    for (size_t i = 0; i < ragdoll->_rigidbodys.size(); ++i) {
        EXPECT_EQ(ragdoll->_rigidbodys[i]->transform().localPosition(), ragdoll->_originPoses[i]);
        EXPECT_TRUE(ragdoll->_rigidbodys[i]->isKinematic());
    }
    EXPECT_TRUE(ragdoll->_myAnim->enabled());
}

TEST_F(RagdollControlTest, WithoutUseAnimModeSwitchesLeaveTheAnimatorAlone) {
    ragdoll->_isUseAnim = false;
    // Before each switch the animator is set to the opposite of what that switch would normally
    // leave: off before going animated, on before going ragdoll. A switch that touched it would
    // therefore be seen.
    ragdoll->_myAnim->SetEnabled(false);
    ragdoll->SetActiveRagdoll(false);
    EXPECT_FALSE(ragdoll->_myAnim->enabled());
    ragdoll->_myAnim->SetEnabled(true);
    ragdoll->SetActiveRagdoll(true);
    EXPECT_TRUE(ragdoll->_myAnim->enabled());
}

TEST_F(RagdollControlTest, GravityIsSwitchedForEveryBody) {
    // Gravity is switched here while the rig is still animated; the flag is kept on each body
    // whatever the mode.
    ragdoll->DisableGravity();
    for (const Ref<Rigidbody>& b : ragdoll->_rigidbodys) EXPECT_FALSE(b->useGravity());
    ragdoll->EnableGravity();
    for (const Ref<Rigidbody>& b : ragdoll->_rigidbodys) EXPECT_TRUE(b->useGravity());
}

}  // namespace
}  // namespace rd
