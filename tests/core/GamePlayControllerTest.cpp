/*
 * Checks what happens inside a running level: the tally of broken bones, the money and praise for
 * each break, the height meter and the end of the level. Play starts the game and fetches the
 * controller and the in-game panel, which are null until then; a save must therefore be written
 * before it. Tests then break bones or move the character directly, without waiting for a real
 * fall, and compare the controller's counters with the labels, colours and pictures on the panel.
 */
#include <gtest/gtest.h>

#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerBone.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"
#include "support/GameFixture.h"
#include "ui/PanelInGame.h"
#include "ui/UIBoneStatus.h"
#include "ui/UIManager.h"
#include "ui/UIProgressBar.h"

namespace rd {
namespace {

class GamePlayControllerTest : public test::GameFixture {
protected:
    void Play(GameData data = DefaultData()) {
        StartUp(std::move(data));
        GameMaster::I()->StartGame();
        controller = GamePlayController::I();
        panel = UIManager::I()->GetPanel<PanelInGame>();
    }
    // Inactive objects are searched too. A missing bone throws, which ends the test as a failure
    // and avoids handing back an invalid reference.
    PlayerBone& Bone(TypeBone type) {
        for (PlayerBone* bone : controller->PlayerController()->GetComponentsInChildren<PlayerBone>(true))
            if (bone->TypeBone() == type) return *bone;
        throw std::runtime_error("no such bone");
    }
    void Break(TypeBone type) {
        // Breaks back to back, without the fall's pacing, outrun the effect pools.
        AllowLog(LogLevel::Warning, "PLEASE ADD MORE POOL");
        controller->BreakBone(Bone(type), {0, 0, 0}, {0, 1, 0}, {0, -20, 0});
    }
    /// Carries the character so that the ragdoll's root is at `height`, and lets the meter update.
    std::string MeterAt(float height) {
        Transform& character = controller->PlayerController()->transform();
        float root = controller->PlayerController()->RagdollControl()->RootIK()->position().y;
        // The meter follows the ragdoll's root and not the character's origin, so the character is
        // moved by the difference: with the root at 12 and a wanted height of 5, it goes down by
        // 7.
        character.SetPosition(character.position() + Vector3(0, height - root, 0));
        RunFrames(1);
        return panel->UIProgressBar()->_tmp->text();
    }
    float Spawn() { return controller->GameLevel()->SpawnPoint()->position().y; }

    GamePlayController* controller = nullptr;
    PanelInGame* panel = nullptr;
};

TEST_F(GamePlayControllerTest, TheCharacterStandsAtTheSpawnPointWithAnEmptyTally) {
    Play();
    EXPECT_EQ(controller->PlayerController()->transform().position(),
              controller->GameLevel()->SpawnPoint()->position());
    ASSERT_TRUE(controller->BoneBreakDict().has_value());
    // Every one of the 11 entries exists from the start with a count of zero, as the score of 0
    // below confirms.
    EXPECT_EQ(controller->BoneBreakDict()->size(), 11u);
    EXPECT_EQ(controller->GetGameScore(), 0);
}

TEST_F(GamePlayControllerTest, TheHeightMeterCountsDownToTheGround) {
    Play();
    float s = Spawn();
    // Heights above the spawn point are clamped to the full drop.
    EXPECT_EQ(MeterAt(s + 5), "300m") << "above the spawn point";
    EXPECT_EQ(MeterAt(s), "300m");
    EXPECT_EQ(MeterAt(s * 0.5f), "150m");
    // Taken at 150 m as the colour to compare with, before the low reading switches the fill to
    // the warning colour.
    Color normal = panel->UIProgressBar()->_fill->color();
    // `s` stands for 300 m, so this is 50.5 m; the extra half keeps rounding errors away from a
    // whole metre. Near the ground the label reads five metres less, here 45 for 50 and below 0
    // for 5, while the 150 m above is shown unchanged.
    EXPECT_EQ(MeterAt(s * 50.5f / 300), "45m") << "a true 50 m reads 45";
    EXPECT_NE(panel->UIProgressBar()->_fill->color(), normal);
    EXPECT_EQ(panel->UIProgressBar()->_fill->color(), panel->UIProgressBar()->_warningColor);
    EXPECT_EQ(MeterAt(s * 5.5f / 300), "0m");
    EXPECT_EQ(MeterAt(-3), "0m");
    // The bar fills as the character falls, so it is full at the ground.
    EXPECT_FLOAT_EQ(panel->UIProgressBar()->_fill->fillAmount(), 1.0f);
}

TEST_F(GamePlayControllerTest, TheMeterShowsTheLevelsOwnDropFromTheFirstFrame) {
    // Level 2 falls 320 m: the label must not carry the layout's placeholder into the first frame.
    WriteSave(R"({"Level":2})");
    Play();
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    // Read before MeterAt, which would run a further frame and could hide a wrong first label.
    EXPECT_EQ(panel->UIProgressBar()->_tmp->text(), "320m");
    EXPECT_EQ(MeterAt(Spawn()), "320m");
}

TEST_F(GamePlayControllerTest, EveryBreakPaysFiveTimesThePriceWithItsPraise) {
    Play();
    struct Case {
        TypeBone bone;
        const char* text;
    };
    // The amounts are five times the prices: 25 for the skull, 20 for the ribs, 10 for the hand
    // and 15 for the leg.
    for (Case c : {Case{TypeBone::Skull, "EXCELLENT! +125"}, Case{TypeBone::Ribs, "GREAT! +100"},
                   Case{TypeBone::Hand_Left_1, "GOOD! +50"}, Case{TypeBone::Leg_Right_2, "COOL! +75"}}) {
        Break(c.bone);
        EXPECT_EQ(panel->_tmpStatusBreak->text(), c.text);
    }
    EXPECT_EQ(controller->MoneyCollect(), 125 + 100 + 50 + 75);
    EXPECT_TRUE(panel->UIBoneStatus()->_skullBreak->activeSelf());
    EXPECT_TRUE(panel->UIBoneStatus()->_hipBreak->activeSelf()) << "the ribs light the hip picture";
    EXPECT_FALSE(panel->UIBoneStatus()->_pevisBreak->activeSelf());
    // Either sound name counts, so four breaks must give exactly four bone sounds, neither doubled
    // nor dropped.
    int boneSounds = 0;
    for (const auto& line : Trace())
        if (line["ev"] == "sfx" &&
            (line["sound"] == "SFX_Break_Bone_HandLeg" || line["sound"] == "SFX_Break_Bone_Other"))
            ++boneSounds;
    EXPECT_EQ(boneSounds, 4);
}

TEST_F(GamePlayControllerTest, APriceWithoutPraiseShowsOnlyTheAmountAndEachBreakCounts) {
    GameData data = DefaultData();
    // 12 × 5 = 60 per break, so two breaks collect 120. No praise belongs to this amount, and the
    // label keeps the space that would follow the word.
    data.bonePrices[0].second = 12;  // Skull
    Play(data);
    Break(TypeBone::Skull);
    Break(TypeBone::Skull);
    EXPECT_EQ(panel->_tmpStatusBreak->text(), " +60");
    EXPECT_EQ(controller->MoneyCollect(), 120);
    EXPECT_EQ(controller->BoneBreakDict()->at(TypeBone::Skull), 2);
    // The score counts breaks and not different bones, so the same skull broken twice gives 2.
    EXPECT_EQ(controller->GetGameScore(), 2);
}

TEST_F(GamePlayControllerTest, CollectedMoneySaturatesInsteadOfWrapping) {
    ExpectLog(LogLevel::Warning, "PLEASE ADD MORE POOL: Eff_Break_Bone");
    GameData data = DefaultData();
    data.bonePrices[0].second = 1'000'000;
    Play(data);
    // Each break pays 5,000,000, so the 430th would bring the sum to 2,150,000,000, past the
    // 32-bit limit. The remaining breaks check that it stays there.
    for (int i = 0; i < 500; ++i) Break(TypeBone::Skull);
    EXPECT_EQ(controller->MoneyCollect(), std::numeric_limits<int32_t>::max());
}

TEST_F(GamePlayControllerTest, ThePraiseTextGrowsStaysAndHides) {
    Play();
    Break(TypeBone::Skull);
    Transform& label = panel->_tmpStatusBreak->transform();
    EXPECT_TRUE(label.gameObject().activeSelf());
    // The label has its full size by 0.3 s, is still visible at 1.8 s and is gone by 2.3 s.
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.0f);
    RunFor(1.5f);
    EXPECT_TRUE(label.gameObject().activeSelf());
    RunFor(0.5f);
    EXPECT_FALSE(label.gameObject().activeSelf());
}

TEST_F(GamePlayControllerTest, EndGameReachesTheCharacterOnceAndWinsTheLevel) {
    Play();
    controller->EndGame();
    // The repeated call must not win a second time, which would leave the level at 2.
    controller->EndGame();
    ASSERT_TRUE(RunUntil([] { return GameMaster::I()->TypeStateGame() == TypeStateGame::GameWin; }, 6.0f));
    EXPECT_EQ(GameMaster::LEVEL(), 1);
}

TEST_F(GamePlayControllerTest, PlayLogsTheLevelAndTheWornSkin) {
    Play();
    std::vector<std::string> events;
    for (const auto& line : Trace())
        if (line["ev"] == "analytics" && line["event"] != "app_open") events.push_back(line["event"]);
    // Comparing whole vectors checks the order too, and that nothing else but app_open was logged.
    EXPECT_EQ(events, (std::vector<std::string>{"game_play_level1", "play_char_Builder"}));
}

}  // namespace
}  // namespace rd
