// The preview character's four cheers, each recognisable by how it moves the body: a wave, a fist
// pump, a jump, a dance.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/CharacterRig.h"
#include "player/RagdollControl.h"
#include "scenes/GameData.h"
#include "scenes/GameSetup.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

namespace rd {
namespace {

// Where the body is during a cheer, sampled over its loop.
struct Track {
    // Taken once in the idle pose, before the cheer starts. The checks measure against these
    // heights instead of fixed world positions.
    float restPelvisX = 0, restPelvisY = 0, shoulderY = 0, headTopY = 0;
    // The extremes start far out of range, so the first sampled frame replaces them.
    float minPelvisX = 1e9f, maxPelvisX = -1e9f, maxPelvisY = -1e9f;
    float minHandY = 1e9f, maxHandY = -1e9f, minHandX = 1e9f, maxHandX = -1e9f;
    float minOtherHandY = 1e9f;
};

// One case of the suite: index goes into the animator's "Cheer" integer, check judges the finished
// track, and name labels the test.
struct Cheer {
    const char* name;
    int index;
    std::function<void(const Track&)> check;
};

// gtest finds this through the argument's namespace, so it must stay beside Cheer; without it a
// failure would print the struct's raw bytes.
void PrintTo(const Cheer& c, std::ostream* os) {
    *os << c.name;
}

class CheerPlays : public test::EngineFixture, public ::testing::WithParamInterface<Cheer> {};

Transform* Find(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (Transform* c : t.children())
        if (Transform* found = Find(*c, name)) return found;
    return nullptr;
}

// The far end of a forearm's capsule: the hand.
Vector3 HandOf(Transform& forearm) {
    auto* c = forearm.gameObject().GetComponent<CapsuleCollider>();
    Vector3 axis(0.0f);
    // The unit vector along the capsule, with direction() as the index of the component.
    axis[c->direction()] = 1.0f;
    // The centre is shifted from the joint towards the hand, so its sign along the axis tells
    // which end is the far one. A centre at -0.12 with height 0.3 gives -0.12 - 0.15 = -0.27; a
    // centre at 0 takes the positive end.
    Vector3 end = c->center() + axis * (glm::dot(c->center(), axis) >= 0 ? 1.0f : -1.0f) * c->height() * 0.5f;
    return forearm.TransformPoint(end);
}

TEST_P(CheerPlays, MovesTheBodyAsPeopleKnowIt) {
    static const CharacterData data = GameData::LoadCharacters(GameSetup::DefaultDataFolder());
    GameObject* character = GameObject::Create("Character");
    GameObject& model = CharacterRig::BuildModel(*character, data, false)->gameObject();
    Transform& root = model.transform();
    Transform *pelvis = Find(root, "Pelvic"), *right = Find(root, "Hand_Right_2"),
              *left = Find(root, "Hand_Left_2"), *shoulder = Find(root, "Hand_Right_1"),
              *skull = Find(root, "Skull");
    ASSERT_TRUE(pelvis && right && left && shoulder && skull);
    // The rest heights below are only meaningful once the idle pose has been reached.
    RunFrames(30);  // idle
    Track t;
    t.restPelvisX = pelvis->position().x;
    t.restPelvisY = pelvis->position().y;
    t.shoulderY = shoulder->position().y;
    // The point 0.3 above the skull's origin, along the skull's own y axis, stands for the top of
    // the head.
    t.headTopY = skull->TransformPoint({0, 0.3f, 0}).y;
    auto* animator = model.GetComponent<Animator>();
    // The index is set before the trigger, so it already names the wanted cheer when the trigger
    // is acted on.
    animator->SetInteger("Cheer", GetParam().index);
    animator->SetTrigger("CheerTrigger");
    // Leaves the idle pose before sampling. A frame with the arms still hanging would pull
    // minHandY down and fail the checks that the hand stays up.
    RunFrames(2);
    // 72 frames for 1.2 s means 60 frames a second. Sampling a full loop makes the extremes
    // independent of where in the loop it begins.
    for (int i = 0; i < 72; ++i) {  // one loop of 1.2 s
        RunFrames(1);
        Vector3 p = pelvis->position(), hand = HandOf(*right);
        t.minPelvisX = std::min(t.minPelvisX, p.x);
        t.maxPelvisX = std::max(t.maxPelvisX, p.x);
        t.maxPelvisY = std::max(t.maxPelvisY, p.y);
        t.minHandY = std::min(t.minHandY, hand.y);
        t.maxHandY = std::max(t.maxHandY, hand.y);
        t.minHandX = std::min(t.minHandX, hand.x);
        t.maxHandX = std::max(t.maxHandX, hand.x);
        t.minOtherHandY = std::min(t.minOtherHandY, HandOf(*left).y);
    }
    GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(
    Cheers, CheerPlays,
    ::testing::Values(Cheer{"Wave", 0,
                            [](const Track& t) {
                                // A minimum above the limit means that the hand was above it in
                                // every sampled frame, not just at its highest.
                                EXPECT_GT(t.minHandY, t.headTopY) << "the waving hand stays above the head";
                                EXPECT_GT(t.maxHandX - t.minHandX, 0.12f) << "and goes side to side";
                                EXPECT_LT(t.minOtherHandY, t.shoulderY - 0.3f) << "the other arm hangs";
                            }},
                      Cheer{"FistPump", 1,
                            [](const Track& t) {
                                EXPECT_GT(t.minHandY, t.shoulderY + 0.1f) << "the fist stays up";
                                EXPECT_GT(t.maxHandY - t.minHandY, 0.1f) << "and punches up and down";
                                EXPECT_LT(t.minOtherHandY, t.shoulderY - 0.3f);
                            }},
                      Cheer{"Jump", 2,
                            [](const Track& t) {
                                // Measured from the idle height of the pelvis, so raising the arms
                                // alone does not count as a jump.
                                EXPECT_GT(t.maxPelvisY - t.restPelvisY, 0.15f)
                                    << "the body leaves the ground";
                                EXPECT_GT(t.minHandY, t.shoulderY) << "with the arms up";
                                // The minimum covers both hands over the whole loop, so neither
                                // arm may drop below the shoulder on landing.
                                EXPECT_GT(t.minOtherHandY, t.shoulderY);
                            }},
                      Cheer{"Dance", 3,
                            [](const Track& t) {
                                EXPECT_GT(t.maxPelvisX - t.restPelvisX, 0.04f) << "the hips sway one way";
                                // Both sides are measured from the rest position. A body that
                                // merely shifted 0.08 to one side would pass one check and fail
                                // the other.
                                EXPECT_GT(t.restPelvisX - t.minPelvisX, 0.04f) << "and the other";
                                EXPECT_GT(t.maxHandY, t.shoulderY + 0.2f) << "the arm points up";
                                // The same hand must reach both heights within one loop, which
                                // tells the dance from the cheers that keep it up.
                                EXPECT_LT(t.minHandY, t.shoulderY) << "and down";
                            }}),
    [](const ::testing::TestParamInfo<Cheer>& info) { return test::ParamName(info.param.name); });

}  // namespace
}  // namespace rd
