#include <gtest/gtest.h>

#include "level/Tag.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/PlayerBone.h"
#include "player/PlayerFixture.h"
#include "support/ParamName.h"

namespace rd {
namespace {

constexpr int kEnviroment = 6;

/// The character falling onto a test slab far from the level: the rig hangs without gravity
/// until Drop sends every part down at one velocity from just above the slab.
class BoneBreakTest : public test::PlayerFixture {
protected:
    void Fall(int slabLayer = kEnviroment, const char* slabTag = "Untagged") {
        Play();
        slab = GameObject::Create("Slab");
        slab->SetLayer(slabLayer);
        slab->SetTag(slabTag);
        slab->transform().SetPosition(kSlabTop - Vector3(0, 0.5f, 0));
        slab->AddComponent<BoxCollider>()->SetSize({6, 1, 6});
        // Bouncers wait 1.5 s from a stamp that starts at 0: start late enough for the first push.
        RunUntil([] { return Time::time() >= 2.0f; });
        player->StartFall();
        RunFrames(1);
        Hold();
    }
    /// Lifts the rig above the slab and stops it.
    void Hold() {
        ragdoll->SetGravity(false);
        ragdoll->SetVelocity(Vector3(0.0f));
        for (const Ref<Rigidbody>& b : ragdoll->_rigidbodys) b->SetAngularVelocity(Vector3(0.0f));
        Vector3 root = ragdoll->RootIK()->position();
        player->transform().SetPosition(player->transform().position() + (kSlabTop + Vector3(0, 3, 0)) -
                                        root);
    }
    /// Waits until `sinceFall` seconds after the fall began, then drops the feet from 0.3 above.
    void DropAt(float sinceFall, Vector3 vel) {
        RunUntil([&] { return Time::time() >= player->TimeFall() + sinceFall; });
        Vector3 root = ragdoll->RootIK()->position();
        player->transform().SetPosition(player->transform().position() + (kSlabTop + Vector3(0, 1.25f, 0)) -
                                        root);
        ragdoll->SetVelocity(vel);
        RunFor(0.25f);
    }
    int Breaks() const { return game->GetGameScore(); }

    static constexpr Vector3 kSlabTop{200, 50, 0};
    GameObject* slab = nullptr;
};

struct Impact {
    const char* name;
    float sinceFall;  ///< s
    Vector3 velocity;
    int layer;
    bool breaks;
};

class BreakGate : public BoneBreakTest, public ::testing::WithParamInterface<Impact> {};

TEST_P(BreakGate, ABoneBreaksOnlyOnAHardLateEnvironmentImpact) {
    const Impact& c = GetParam();
    Fall(c.layer);
    DropAt(c.sinceFall, c.velocity);
    EXPECT_EQ(Breaks(), c.breaks ? 1 : 0);
}

// The slow cases stay a little under the threshold: when the feet land, the thighs swing on and
// meet the slab up to about a tenth faster than the drop.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakGate,
    ::testing::Values(Impact{"OneSecondAfterTheFall", 0.95f, {0, -10, 0}, kEnviroment, false},
                      Impact{"PastOneAndAHalfSeconds", 1.55f, {0, -10, 0}, kEnviroment, true},
                      Impact{"At4Vertically", 2.0f, {0, -4.0f, 0}, kEnviroment, false},
                      Impact{"At4_6Vertically", 2.0f, {0, -4.6f, 0}, kEnviroment, true},
                      Impact{"HorizontalSpeedDoesNotCount", 2.0f, {20, -4.0f, 0}, kEnviroment, false},
                      Impact{"OutsideTheEnvironmentLayers", 2.0f, {0, -10, 0}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoneBreakTest, ABreakHoldsOffEveryOtherBoneUntilItsSequenceEnds) {
    Fall();
    DropAt(2.0f, {0, -10, 0});
    ASSERT_EQ(Breaks(), 1);
    EXPECT_FALSE(player->IsCanBreak());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.65f);
    Hold();
    DropAt(2.5f, {0, -10, 0});
    EXPECT_EQ(Breaks(), 1) << "no break during the slow motion";
    Hold();
    DropAt(5.2f, {0, -10, 0});
    EXPECT_EQ(Breaks(), 2);
}

struct Spacing {
    float second;  ///< s after the fall of the second bouncer contact; the first is at 0.1 s
    int pushes;
};

class BouncerSpacing : public BoneBreakTest, public ::testing::WithParamInterface<Spacing> {};

TEST_P(BouncerSpacing, BouncerPushesAreSharedByAllBonesAndSpaced) {
    Fall(kEnviroment, Tag::Bouncer);
    int pushes = 0;
    float last = player->TimeBouncer();
    auto count = [&] {
        if (player->TimeBouncer() != last) ++pushes, last = player->TimeBouncer();
    };
    DropAt(0.1f, {0, -10, 0});
    count();
    Hold();
    DropAt(0.1f + GetParam().second, {0, -10, 0});
    count();
    EXPECT_EQ(pushes, GetParam().pushes);
}

INSTANTIATE_TEST_SUITE_P(Cases, BouncerSpacing, ::testing::Values(Spacing{1.0f, 1}, Spacing{1.5f, 2}),
                         [](const auto& info) {
                             return "SecondAt" + test::NumberName(info.param.second) + "s";
                         });

TEST_F(BoneBreakTest, ABouncerPushesDuringABreakSequence) {
    Fall(kEnviroment, Tag::Bouncer);
    PlayerBone* skull = ragdoll->RootIK()->Find("Ribs/Skull")->gameObject().GetComponent<PlayerBone>();
    game->BreakBone(*skull, Vector3(0.0f), Vector3(0, 1, 0), Vector3(0, -10, 0));
    ASSERT_FALSE(player->IsCanBreak());
    Hold();
    DropAt(0.5f, {0, -10, 0});
    EXPECT_GT(player->TimeBouncer(), 0.0f);
}

/// A skin piece with two crack shapes on the bone-skin material.
SkinnedMeshRenderer* MakeSkin(GameObject& piece) {
    MeshPtr mesh = Primitives::Capsule(0.1f, 0.4f);
    Primitives::AddCrackBlendShapes(*mesh, 2, 7);
    return piece.AddComponent<SkinnedMeshRenderer>(mesh, std::make_shared<Material>("Ragdrop/BoneSkin"));
}

TEST_F(BoneBreakTest, TheBreakDisplayGrowsLinearlyAfterItsDelayAndUnbreakClearsIt) {
    Play();
    PlayerBone* ribs = ragdoll->RootIK()->Find("Ribs")->gameObject().GetComponent<PlayerBone>();
    GameObject* piece = GameObject::Create("RibsSkin", &ribs->transform());
    SkinnedMeshRenderer* skin = MakeSkin(*piece);
    // Another piece drawn with the same material is not filled by this bone's break.
    GameObject* other = GameObject::Create("OtherSkin", &ribs->transform());
    MaterialPtr shared = skin->sharedMaterial();
    other->AddComponent<SkinnedMeshRenderer>(Primitives::Capsule(0.1f, 0.4f), shared);
    auto fill = [skin] { return skin->material()->GetFloat("_Fill"); };
    ribs->_renders = {skin};
    EXPECT_EQ(&ribs->GetTarget(), &piece->transform());
    const float start = Time::time();
    ribs->Break(1.5f, 0.85f);
    // v = 100 (t - 0.85) / 1.5 from the delay on, with linear easing.
    RunUntil(
        [&] {
            float t = Time::time() - start;
            if (t < 0.85f - 1e-4f)
                EXPECT_EQ(skin->GetBlendShapeWeight(0), 0.0f) << "nothing before the delay, at " << t;
            else if (t > 0.9f && t < 2.3f) {
                float v = 100.0f * (t - 0.85f) / 1.5f;
                EXPECT_NEAR(skin->GetBlendShapeWeight(0), v, 0.05f) << t;
                EXPECT_NEAR(skin->GetBlendShapeWeight(1), v, 0.05f) << t;
                EXPECT_NEAR(fill(), v / 100.0f, 0.0005f) << t;
            }
            return t >= 2.5f;
        },
        3.0f);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 100.0f);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fill"), 0.0f);
    ribs->UnBreak();
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    ribs->_renders.clear();
}

TEST_F(BoneBreakTest, ABoneWithoutSkinIsItsOwnTarget) {
    Play();
    PlayerBone* skull = ragdoll->RootIK()->Find("Ribs/Skull")->gameObject().GetComponent<PlayerBone>();
    skull->_renders.clear();  // the character is dressed; this case is a bare bone
    EXPECT_EQ(&skull->GetTarget(), &skull->transform());
    skull->Break(1.5f, 0.85f);
    RunFor(3.0f);
    skull->UnBreak();
}

}  // namespace
}  // namespace rd
