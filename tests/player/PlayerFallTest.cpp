/*
 * Plays the game from the platform to the win and checks the walk, the start of the fall, the
 * breaks and the sounds. The tests call Play, push the stick and step frames, then read live
 * objects such as the ragdoll and the meter or the events recorded in the trace. The whole-level
 * tests also sample the ragdoll in every falling frame, so a brief burst of speed or a stretched
 * joint is caught even if the level is still won. What a level starts from, such as the save, has
 * to be written before Play.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "base/EnumText.h"
#include "persistence/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Text.h"
#include "player/PlayerFixture.h"
#include "ui/UIProgressBar.h"

namespace rd {
namespace {

class PlayerFallTest : public test::PlayerFixture {
protected:
    std::string Meter() { return UIManager::I()->GetPanel<PanelInGame>()->UIProgressBar()->_tmp->text(); }
    // stoi stops at the first character that is not a digit, so "51m" gives 51; text without a
    // leading number throws.
    static int Metres(const std::string& text) { return std::stoi(text); }
    // Copies the matching lines in trace order, which the pairing of events by index further down
    // relies on.
    std::vector<nlohmann::json> Events(const char* name) {
        std::vector<nlohmann::json> out;
        for (const auto& line : Trace())
            if (line["ev"] == name) out.push_back(line);
        return out;
    }
};

TEST_F(PlayerFallTest, LevelZeroIsFallenFromTheSpawnPointToTheWin) {
    Play();
    RunFrames(1);
    EXPECT_EQ(Meter(), "300m");
    const float spawn = game->GameLevel()->SpawnPoint()->position().y;
    // Measured before the fall, while the joints are still in their built pose; the stretch during
    // the fall is judged against these lengths.
    const std::vector<float> rest = Safety::RestLengths(*ragdoll);
    Safety safety;
    std::vector<std::pair<float, bool>> gate;  // when IsCanBreak changed, and to what
    bool lastGate = player->IsCanBreak();
    int lowest = 300;
    Stick({0, 150});  // walk ahead, then keep steering ahead through the fall
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Falling()) safety.Sample(*ragdoll, rest);
            // Only changes are stored, each with its time and new value; lastGate is updated
            // inside the same call.
            if (player->IsCanBreak() != lastGate)
                gate.emplace_back(Time::time(), lastGate = player->IsCanBreak());
            int m = Metres(Meter());
            EXPECT_FALSE(m > 45 && m <= 50) << "the meter skips from a true 51 m to 45";
            lowest = std::min(lowest, m);
            return GameMaster::I()->TypeStateGame() == TypeStateGame::GameWin;
        },
        120.0f));
    EXPECT_EQ(GameMaster::LEVEL(), 1);
    EXPECT_EQ(Meter(), "0m");
    // The 300 m on the meter correspond to the spawn height, so this is the 5 m mark: with a spawn
    // height of 60 the root must be below 1.
    EXPECT_LT(ragdoll->RootIK()->position().y, spawn * 5 / 300);

    // Every break before the freeze slows the game to 0.65 for 2.5 s, then bones wait 0.5 s more.
    std::vector<nlohmann::json> breaks = Events("bone_break"), scales = Events("time_scale");
    ASSERT_FALSE(breaks.empty());
    // The events come in pairs, slow and then normal, so an even count makes scales[i + 1] valid
    // in the loop.
    ASSERT_EQ(scales.size() % 2, 0u);
    ASSERT_GE(scales.size(), 2u);
    for (size_t i = 0; i < scales.size(); i += 2) {
        float t = scales[i]["t"];
        EXPECT_FLOAT_EQ(scales[i]["value"].get<float>(), 0.65f);
        EXPECT_FLOAT_EQ(scales[i + 1]["value"].get<float>(), 1.0f);
        EXPECT_NEAR(scales[i + 1]["t"].get<float>() - t, 2.5f, 0.02f);
        // The first time after the slowdown began that breaking is allowed again: 2.5 s of slow
        // motion plus 0.5 s of waiting gives the 3.0 expected below.
        auto again = std::find_if(gate.begin(), gate.end(), [&](auto& g) { return g.second && g.first > t; });
        ASSERT_NE(again, gate.end());
        EXPECT_NEAR(again->first - t, 3.0f, 0.03f) << "bones may break again 0.5 s after the slow motion";
    }
    for (const auto& b : breaks) EXPECT_EQ(b["amount"].get<int>() % 5, 0);

    std::vector<nlohmann::json> end = Events("end_game"), win = Events("win");
    ASSERT_EQ(end.size(), 1u);
    ASSERT_EQ(win.size(), 1u);
    EXPECT_GE(win[0]["t"].get<float>() - end[0]["t"].get<float>(), 5.0f);

    EXPECT_LT(safety.maxSpeed, 80.0f);
    EXPECT_GT(safety.minHeight, -1.0f);
    EXPECT_LT(safety.maxStretch, 2.0f);
    std::cout << "fall: " << breaks.size() << " breaks, top speed " << safety.maxSpeed << ", lowest "
              << safety.minHeight << ", joint stretch x" << safety.maxStretch << "\n";
}

class EveryNormalLevel : public PlayerFallTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryNormalLevel, IsWonWithinTwoMinutesWithoutTheRagdollComingApartOrRestingOnTheWay) {
    // The level number is read from the save, so the file must be there before Play.
    WriteSave("{\"Level\":" + std::to_string(GetParam()) + "}");
    Play();
    const std::vector<float> rest = Safety::RestLengths(*ragdoll);
    Safety safety;
    // The longest time the body lay still on the way down, outside break sequences: anything
    // it can rest on above the finish is a fault of the level.
    float stillSince = -1, longestStill = 0;
    Stick({0, 150});
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Falling()) safety.Sample(*ragdoll, rest);
            // Movement, a break sequence, the end of the game or not falling resets the timer to
            // -1. The first still frame only starts it and later ones extend it: lying still from
            // 10.0 to 12.5 records 2.5.
            bool moving = glm::length(ragdoll->RootRigidbody()->velocity()) > 0.5f;
            if (!Falling() || game->_isEndGame || !player->IsCanBreak() || moving)
                stillSince = -1;
            else if (stillSince < 0)
                stillSince = Time::time();
            else
                longestStill = std::max(longestStill, Time::time() - stillSince);
            return GameMaster::I()->TypeStateGame() == TypeStateGame::GameWin;
        },
        120.0f));
    EXPECT_LT(longestStill, 5.0f);
    EXPECT_GE(game->GetGameScore(), 1);
    EXPECT_LT(safety.maxSpeed, 80.0f);
    EXPECT_GT(safety.minHeight, -1.0f);
    EXPECT_LT(safety.maxStretch, 2.0f);
}

// Level 0 has a test of its own above; every fifth level is a bonus level.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryNormalLevel,
                         ::testing::Values(1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST_F(PlayerFallTest, StandingStillKeepsTheCharacterIdleOnThePlatform) {
    Play();
    RunFor(1.0f);
    EXPECT_FALSE(Falling());
    EXPECT_TRUE(player->PlayerMovement()->IsGround());
    EXPECT_FLOAT_EQ(player->Animator()->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(player->Animator()->currentStateName(), "Idle");
}

TEST_F(PlayerFallTest, ASlightPushWalksAtFullSpeed) {
    Play();
    RunFrames(2);
    Vector3 from = player->transform().position();
    Stick({25, 0});  // a sixth of the ring's reach, to the right (+x)
    RunFor(0.5f);
    float walked = player->transform().position().x - from.x;
    // Half a second at full speed. If the speed followed the size of the push, a sixth of the
    // reach would cover only a sixth of this distance.
    EXPECT_NEAR(walked, player->PlayerMovement()->_speedMove * 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(player->Animator()->GetFloat("Speed"), 1.0f);
    EXPECT_EQ(player->Animator()->currentStateName(), "Walk");
    EXPECT_NEAR(player->transform().forward().x, 1.0f, 1e-4f) << "the character faces where it walks";
}

TEST_F(PlayerFallTest, TheFallStartsInTheFirstFrameWithoutGround) {
    Play();
    Stick({0, 150});
    bool wasGrounded = true;
    // The condition runs every frame, so each frame spent walking is checked for ground, up to the
    // one in which the fall begins.
    ASSERT_TRUE(RunUntil([&] {
        if (!Falling()) {
            wasGrounded = player->PlayerMovement()->IsGround();
            EXPECT_TRUE(wasGrounded) << "a walking character without ground has already fallen";
        }
        return Falling();
    }));
    EXPECT_FALSE(player->PlayerMovement()->IsGround());
    // The animator must be off and the bodies non-kinematic together, or the animation would go on
    // posing bones that physics now moves.
    EXPECT_FALSE(player->Animator()->enabled());
    for (const Ref<Rigidbody>& body : ragdoll->_rigidbodys) EXPECT_FALSE(body->isKinematic());
    // RunUntil stops in the frame where the fall began, so the recorded time equals the current
    // one.
    EXPECT_FLOAT_EQ(player->TimeFall(), Time::time());
    // The push: forward and up, mass-dependent (lighter parts leave faster).
    RunFrames(2);
    Rigidbody* hips = ragdoll->RootRigidbody();
    EXPECT_GT(hips->velocity().z, 0.5f);
}

struct SkinVoice {
    TypeSkin skin;
    const char* scream;
};

// Calls StartFall directly, so no walk to the edge is needed.
class FallVoice : public PlayerFallTest, public ::testing::WithParamInterface<SkinVoice> {};

TEST_P(FallVoice, TheScreamFollowsTheSkin) {
    Play();
    // Changed in the loaded save after Play and before StartFall, which picks the scream by the
    // selected skin.
    DataManager::I()->SaveData().IDSkinSelected = int32_t(GetParam().skin);
    player->StartFall();
    std::vector<std::string> sounds;
    for (const auto& line : Trace())
        if (line["ev"] == "sfx") sounds.push_back(line["sound"]);
    // Guards the size() - 2 below, which would wrap around with fewer than two sounds.
    ASSERT_GE(sounds.size(), 2u);
    // Only the last two sounds are checked, scream and then wind, so sounds played earlier do not
    // matter.
    EXPECT_EQ(sounds[sounds.size() - 2], GetParam().scream);
    EXPECT_EQ(sounds.back(), "SFX_Wind");
}

INSTANTIATE_TEST_SUITE_P(Skins, FallVoice,
                         ::testing::Values(SkinVoice{TypeSkin::Builder, "SFX_Screaming_Man"},
                                           SkinVoice{TypeSkin::Lady, "SFX_Screaming_Women"},
                                           SkinVoice{TypeSkin::Ninja, "SFX_Screaming_Man"}),
                         [](const auto& info) { return NameOrNumber(info.param.skin); });

}  // namespace
}  // namespace rd
