/*
 * Plays the game from start-up and checks the states around a level: lobby, play, win or game
 * over, and the reload back to the lobby. Tests drive the current GameMaster, let frames or time
 * pass, and compare its state with the panels shown, the level scene loaded and the save file on
 * disk. Saves and preferences that a test needs are written before start-up, which reads them. A
 * second, parameterised suite checks which prompt appears over the lobby.
 */
#include <gtest/gtest.h>

#include "base/EventManager.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "core/GamePlayManager.h"
#include "meta/PanelDailyReward.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelGameWinBonus.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerBone.h"
#include "player/PlayerController.h"
#include "services/OrvexBridge.h"
#include "services/PanelRateUs.h"
#include "support/GameFixture.h"
#include "ui/PanelHome.h"
#include "ui/PanelHomeBonus.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

class GameFlowTest : public test::GameFixture {
protected:
    template <class P>
    bool Shown() {
        // A missing UIManager or panel counts as not shown, so EXPECT_FALSE(Shown<P>()) also
        // passes when the panel was never made.
        P* panel = UIManager::I() ? UIManager::I()->GetPanel<P>() : nullptr;
        return panel && panel->gameObject().activeSelf();
    }
    // Looked up on each call because a reload destroys the old GameMaster and brings a new one. It
    // is dereferenced unchecked, so call it only once the game has started.
    GameMaster& Master() { return *GameMaster::I(); }
    // Reads the file and not the value in memory, which proves that the level was really written.
    // A record without a number under "Level" throws and fails the test.
    int SavedLevel() {
        std::string text = ReadFile("save.chop");
        return nlohmann::json::parse(text)["Level"].get<int>();
    }
    std::string LoadedLevelScene() {
        for (Scene* s : SceneManager::LoadedScenes())
            if (s->name().rfind("Level_", 0) == 0) return s->name();
        return "";
    }
};

TEST_F(GameFlowTest, OneLevelFromLobbyThroughWinAndReloadToTheNextLobby) {
    StartUp();
    EXPECT_EQ(Master().TypeStateGame(), TypeStateGame::Lobby);
    EXPECT_TRUE(Shown<PanelHome>());
    EXPECT_EQ(LoadedLevelScene(), "Level_01");

    Master().StartGame();
    EXPECT_EQ(Master().TypeStateGame(), TypeStateGame::Playing);
    RunFor(0.6f);
    EXPECT_FALSE(Shown<PanelHome>());
    EXPECT_TRUE(Shown<PanelInGame>());

    Master().GameWin();
    EXPECT_EQ(Master().TypeStateGame(), TypeStateGame::GameWin);
    EXPECT_TRUE(Shown<PanelGameWin>());
    EXPECT_EQ(GameMaster::LEVEL(), 1);
    EXPECT_EQ(SavedLevel(), 1);
    Master().GameWin();
    EXPECT_EQ(GameMaster::LEVEL(), 1) << "a level is won once";

    // A Ref turns empty when its object is destroyed, so it can show both that the old master
    // outlives the call and that the reload removes it.
    Ref<GameMaster> oldMaster = &Master();
    Master().ReloadGame(0);
    EXPECT_EQ(oldMaster->TypeStateGame(), TypeStateGame::GameWin) << "the reload never runs inside the call";
    ASSERT_TRUE(RunUntilReady());
    EXPECT_FALSE(oldMaster);
    EXPECT_EQ(Master().TypeStateGame(), TypeStateGame::Lobby);
    EXPECT_EQ(LoadedLevelScene(), "Level_02");
    EXPECT_TRUE(Shown<PanelHome>());
    // One ready signal comes from start-up and one from the reload.
    EXPECT_EQ(readyCount, 2);

    std::vector<std::string> trace = TraceSummary();
    int wins = 0;
    // The comparison adds 1 for a match and 0 otherwise. The trace covers the whole run, so the
    // refused second GameWin call would show up here.
    for (const std::string& e : trace) wins += e == "state:GameWin";
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "sfx_stop"), 1) << "the reload stops the win sound";
}

TEST_F(GameFlowTest, TheInGameReloadStartsTheSameLevelAgain) {
    StartUp();
    Master().StartGame();
    RunFor(0.5f);
    Master().ReloadGame(0);
    ASSERT_TRUE(RunUntilReady());
    // Levels count from 0 while scene names count from 1: without a win the level stays 0, which
    // loads Level_01.
    EXPECT_EQ(GameMaster::LEVEL(), 0);
    EXPECT_EQ(LoadedLevelScene(), "Level_01");
    EXPECT_EQ(Master().TypeStateGame(), TypeStateGame::Lobby);
    EXPECT_EQ(GamePlayController::I()->MoneyCollect(), 0);
}

TEST_F(GameFlowTest, ARestartDuringABreakSequenceLoadsTheLevelAtFullSpeed) {
    StartUp();
    Master().StartGame();
    RunFrames(1);
    GamePlayController* game = GamePlayController::I();
    PlayerBone* skull = nullptr;
    for (PlayerBone* b : game->PlayerController()->GetComponentsInChildren<PlayerBone>(true))
        if (b->TypeBone() == TypeBone::Skull) skull = b;
    ASSERT_NE(skull, nullptr);
    game->BreakBone(*skull, skull->transform().position(), Vector3(0, 1, 0), Vector3(0, -10, 0));
    RunFrames(1);
    // If the break had not slowed time, the restart would have nothing to undo and the test would
    // prove nothing.
    ASSERT_LT(Time::timeScale(), 1.0f) << "the break slows the game";
    Master().ReloadGame(0);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Gives anything left of the old break sequence ten seconds to touch the time scale again.
    RunFor(10);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameFlowTest, WinAndGameOverOutsidePlayChangeNothing) {
    StartUp();
    // In the lobby both calls are ignored; the same GameOver call takes effect below, once the
    // state is Playing.
    Master().GameWin();
    Master().GameOver();
    EXPECT_EQ(Master().TypeStateGame(), TypeStateGame::Lobby);
    EXPECT_EQ(GameMaster::LEVEL(), 0);
    Master().StartGame();
    Master().GameOver();
    EXPECT_EQ(Master().TypeStateGame(), TypeStateGame::GameOver);
    EXPECT_FALSE(Shown<PanelGameWin>());
}

TEST_F(GameFlowTest, ABonusLevelShowsItsOwnPanels) {
    WriteSave(R"({"Level":4})");
    StartUp();
    EXPECT_EQ(LoadedLevelScene(), "Level_Bonus_01");
    EXPECT_TRUE(GamePlayController::I()->IsLevelBonus());
    EXPECT_TRUE(Shown<PanelHomeBonus>());
    EXPECT_FALSE(Shown<PanelHome>());
    Master().StartGame();
    Master().GameWin();
    EXPECT_TRUE(Shown<PanelGameWinBonus>());
    EXPECT_EQ(GameMaster::LEVEL(), 5);
}

TEST_F(GameFlowTest, MoneySavesThenAnnouncesTheChange) {
    StartUp();
    std::string seen;
    // The handler reads the file while the event is being raised, so an announcement made before
    // the save would find the old amount.
    EventManager::OnChangeCoin.Subscribe(this, [&] { seen = ReadFile("save.chop"); });
    // Three billion is above the 32-bit limit of 2,147,483,647, so the amount must also pass
    // through setter and save without being narrowed.
    GameMaster::SetMONEY(3'000'000'000);
    // The handler refers to the local `seen`, so it has to be removed before the test returns.
    EventManager::OnChangeCoin.Unsubscribe(this);
    EXPECT_NE(seen.find("\"Gem\":3000000000"), std::string::npos);
}

// One start-up situation and its outcome. `isRate` is the stored preference before launch and
// `isRateAfter` the value expected afterwards; `typeRate` stands in for the remote setting.
struct LobbyCase {
    const char* name;
    int level;
    int isRate;
    int typeRate;
    bool claimedToday;
    const char* prompt;  ///< "rate", "daily", "review" or "none"
    int isRateAfter;
};

class LobbyPrompt : public GameFlowTest, public ::testing::WithParamInterface<LobbyCase> {};

TEST_P(LobbyPrompt, AtMostOnePromptOverTheHomePanel) {
    const LobbyCase& c = GetParam();
    WriteSave(R"({"Level":)" + std::to_string(c.level) + "}");
    PlayerPrefs::SetInt(PrefKeys::IS_RATE, c.isRate);
    // Stores the current time in the game's own date format. Without it no claim date is written
    // and the daily reward is open.
    if (c.claimedToday) PlayerPrefs::SetString(PrefKeys::DayClaimDailyReward, Clock::Format(Clock::Now()));
    Launch();
    // The facade exists before the gameplay scene starts; its remote TypeRate arrives early.
    ASSERT_TRUE(RunUntil([] { return OrvexBridge::instance() != nullptr; }));
    OrvexBridge::instance()->TypeRate = c.typeRate;
    ASSERT_TRUE(RunUntilReady());

    std::string prompt = "none";
    if (Shown<PanelRateUs>()) prompt = "rate";
    // A second prompt turns the result into "both", which no case expects, so two prompts at once
    // fail the test.
    if (Shown<PanelDailyReward>()) prompt = prompt == "none" ? "daily" : "both";
    // The review opens no panel that could be looked up, so its request is found in the log.
    if (log->Contains(LogLevel::Info, OrvexBridge::kReviewRequested))
        prompt = prompt == "none" ? "review" : "both";
    EXPECT_EQ(prompt, c.prompt);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::IS_RATE, 0), c.isRateAfter);
}

// At level 4 with IS_RATE 0, a TypeRate of 0 or 1 gives the rate panel, while 2 asks for a review
// and sets IS_RATE to 1. With IS_RATE already 1, the same level falls through to the daily reward.
// Level 5 shows no rating prompt, level 8 does again, and a reward already claimed today leaves
// level 0 with no prompt.
INSTANTIATE_TEST_SUITE_P(Levels, LobbyPrompt,
                         ::testing::Values(LobbyCase{"Level0", 0, 0, 2, false, "daily", 0},
                                           LobbyCase{"Level0ClaimedToday", 0, 0, 0, true, "none", 0},
                                           LobbyCase{"Level4RatePanel", 4, 0, 0, false, "rate", 0},
                                           LobbyCase{"Level4RewardedRatePanel", 4, 0, 1, false, "rate", 0},
                                           LobbyCase{"Level4Review", 4, 0, 2, false, "review", 1},
                                           LobbyCase{"Level4AlreadyRated", 4, 1, 2, false, "daily", 1},
                                           LobbyCase{"Level5", 5, 0, 2, false, "daily", 0},
                                           LobbyCase{"Level8", 8, 0, 0, true, "rate", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFlowTest, AnUnreadableClaimDateLeavesTheDailyRewardClaimable) {
    ExpectLog(LogLevel::Warning, "Daily reward: the stored claim date \"yesterday-ish\" cannot be read");
    PlayerPrefs::SetString(PrefKeys::DayClaimDailyReward, "yesterday-ish");
    StartUp();
    EXPECT_TRUE(Shown<PanelDailyReward>());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "cannot be read"));
}

TEST_F(GameFlowTest, TheLevelStopsRisingAtItsLimit) {
    // This is the largest 32-bit value, so a plain increment on winning would overflow.
    WriteSave(R"({"Level":2147483647})");
    StartUp();
    Master().StartGame();
    Master().GameWin();
    EXPECT_EQ(GameMaster::LEVEL(), 2147483647);
}

}  // namespace
}  // namespace rd
