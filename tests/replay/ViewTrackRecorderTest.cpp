// The view track of a level being played holds, step by step, the poses the game had.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "base/EnumNames.h"
#include "meta/MetaFixture.h"
#include "platform/render/Camera.h"
#include "player/GameConfig.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"
#include "player/SpringMattress.h"
#include "replay/ViewTrackRecorder.h"

namespace rd {
namespace {

class ViewTrackRecorderTest : public test::MetaFixture {};

Transform* Part(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (int i = 0; i < t.childCount(); ++i)
        if (Transform* found = Part(*t.GetChild(i), name)) return found;
    return nullptr;
}

TEST_F(ViewTrackRecorderTest, EveryPhysicsStepOfPlayIsKeptWithTheBreaks) {
    Lobby();
    ViewTrackRecorder& recorder = Engine::I()->GetModule<ViewTrackRecorder>();
    recorder.Start();
    GameMaster::I()->StartGame();
    RunFor(1.0f);
    GamePlayController* game = GamePlayController::I();
    PlayerBone* skull = nullptr;
    for (PlayerBone* b : game->PlayerController()->GetComponentsInChildren<PlayerBone>(true))
        if (b->TypeBone() == TypeBone::Skull) skull = b;
    ASSERT_NE(skull, nullptr);
    game->BreakBone(*skull, skull->transform().position(), {0, 1, 0}, {0, -10, 0});
    RunFrames(3);
    ASSERT_TRUE(recorder.recording());
    const ViewTrack* track = recorder.Finish();
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(recorder.recording());

    // About 50 steps in the second of play, each a pose of the camera and the eleven parts.
    EXPECT_GE(track->frames(), 50);
    EXPECT_LE(track->frames(), 56);
    EXPECT_EQ(track->Stride(), 1 + ViewTrack::kBones + track->propCount);
    EXPECT_EQ(track->level, GameMaster::LEVEL());
    // The last step holds where the parts and the camera are now, give or take the walk's
    // animation of the frame since.
    const int last = track->frames() - 1;
    Transform& model = game->PlayerController()->RagdollControl()->transform();
    for (int b = 0; b < ViewTrack::kBones; ++b) {
        Transform* part = Part(model, std::string(EnumName(TypeBone(b))));
        ASSERT_NE(part, nullptr);
        const ViewPose& kept = track->poses[size_t(last * track->Stride() + ViewTrack::kFirstBoneSlot + b)];
        EXPECT_LT(glm::length(kept.position() - part->position()), 0.03f) << EnumName(TypeBone(b));
    }
    ASSERT_NE(Camera::main(), nullptr);
    const ViewPose& eye = track->poses[size_t(last * track->Stride() + ViewTrack::kCameraSlot)];
    EXPECT_LT(glm::length(eye.position() - Camera::main()->transform().position()), 0.5f);
    // The break: its bone, its pay, and the bone shown broken from then on.
    ASSERT_EQ(track->breaks.size(), 1u);
    EXPECT_EQ(track->breaks[0].bone, uint8_t(TypeBone::Skull));
    EXPECT_EQ(track->breaks[0].amount, *GameConfig::I()->GetMoneyByBone(TypeBone::Skull) * 5);
    EXPECT_EQ(track->broken[size_t(last)], 1u << int(TypeBone::Skull));
    EXPECT_EQ(track->broken[0], 0u);
    // The break sequence's slow motion, from the break's step on; no mattress in a normal level.
    ASSERT_EQ(track->slow.size(), 1u);
    EXPECT_EQ(track->slow[0].from, track->breaks[0].frame);
    EXPECT_EQ(track->slow[0].to, track->firstFrame + track->frames());
    EXPECT_EQ(track->slow[0].permille, uint16_t(std::lround(PlayerController::kSlowMotion * 1000)));
    EXPECT_TRUE(track->mattress.empty());
}

TEST_F(ViewTrackRecorderTest, ALevelLongerThanTheFirstChunkKeepsEveryStepsPose) {
    Lobby();
    ViewTrackRecorder& recorder = Engine::I()->GetModule<ViewTrackRecorder>();
    recorder.Start();
    GameMaster::I()->StartGame();
    Transform& model = GamePlayController::I()->PlayerController()->RagdollControl()->transform();
    Transform* skull = Part(model, std::string(EnumName(TypeBone::Skull)));
    ASSERT_NE(skull, nullptr);
    // The model is carried along a line before each capture, so every step has a pose of its
    // own; the skull's position is read right after the capture.
    std::vector<ViewPose> seen;
    seen.reserve(1200);
    int step = 0;
    const int carry = Engine::I()->AddSystem(
        EnginePhase::FixedStep, [&] { model.SetPosition(Vector3(0.001f * float(++step), 50.0f, 0.0f)); },
        999);
    const int read = Engine::I()->AddSystem(
        EnginePhase::FixedStep,
        [&] { seen.push_back(ViewPose::Of(skull->position(), Quaternion(1, 0, 0, 0))); }, 1001);
    RunFor(22.0f);
    Engine::I()->RemoveSystem(carry);
    Engine::I()->RemoveSystem(read);
    const ViewTrack* track = recorder.Finish();
    ASSERT_NE(track, nullptr);
    ASSERT_GT(track->frames(), 1050);
    ASSERT_EQ(track->firstFrame, 0);
    ASSERT_GE(seen.size(), size_t(track->frames()));
    const size_t offset = seen.size() - size_t(track->frames());
    for (int f = 0; f < track->frames(); ++f) {
        const ViewPose& kept = track->poses[size_t(f * track->Stride() + ViewTrack::kFirstBoneSlot)];
        const ViewPose& want = seen[offset + size_t(f)];
        ASSERT_EQ(std::tie(kept.x, kept.y, kept.z), std::tie(want.x, want.y, want.z)) << "frame " << f;
    }
    EXPECT_NE(seen[offset].x, seen.back().x) << "the model moved";
}

TEST_F(ViewTrackRecorderTest, TheBonusMattressSquashIsFilmed) {
    Lobby(R"({"Level":4})");
    ViewTrackRecorder& recorder = Engine::I()->GetModule<ViewTrackRecorder>();
    recorder.Start();
    GameMaster::I()->StartGame();
    ASSERT_TRUE(GamePlayController::I()->IsLevelBonus());
    SpringMattress* mattress = FindObjectOfType<SpringMattress>();
    ASSERT_NE(mattress, nullptr);
    RunFor(0.2f);
    mattress->Bounce();
    RunFor(0.2f);
    const Vector3 now = mattress->transform().localScale();
    const ViewTrack* track = recorder.Finish();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->mattress.size(), size_t(track->frames()));
    EXPECT_EQ(track->mattress[0], ViewScale{}) << "at rest before the landing";
    EXPECT_LT(now.y, 0.9f) << "squashed mid-bounce";
    EXPECT_NEAR(glm::length(track->mattress.back().scale() - now), 0, 0.05f);
    EXPECT_TRUE(track->slow.empty());
}

}  // namespace
}  // namespace rd
