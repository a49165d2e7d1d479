/*
 * Plays the real game through injected key presses and checks what Escape, P, R, Space and Return
 * do to the panels, the game state and the clock. Each test first calls StartAtHome, which leaves
 * the home panel open with no daily reward over it. It then sends keys with Press and lets the
 * game run long enough for show and hide animations to end before it reads the result. Open reads
 * the manager's panel list, while Count and the trace snapshots read the recorded events, so a
 * panel that opens and closes again is noticed too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameMaster.h"
#include "meta/PanelDailyReward.h"
#include "meta/PanelShop.h"
#include "meta/PanelSpin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "services/PanelRateUs.h"
#include "support/GameFixture.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/PanelPause.h"
#include "ui/PanelSetting.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

class KeyboardShortcutsTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine->GetModule<InputModule>();
    }
    void TearDown() override {
        // Keys are injected through static calls, outside the fixture, so they are cleared here
        // lest a held key reach the next test.
        Input::Reset();
        GameFixture::TearDown();
    }
    /// The lobby with nothing over the home panel (the first run's daily reward closed).
    void StartAtHome() {
        // The first second lets the start-up panels appear, so that the check for the daily reward
        // is not made too early. The second one lets its hide animation finish.
        StartUp();
        RunFor(1.0f);
        if (Open("PanelDailyReward")) UIManager::I()->Hide<PanelDailyReward>();
        RunFor(1.0f);
        ASSERT_TRUE(Open("PanelHome"));
    }
    // One frame with the key down and one with it up make a full press, so pressing the same key
    // again counts as a new press. Each call therefore moves the game on by two frames.
    void Press(Key key) {
        Input::InjectKey(key, true);
        RunFrames(1);
        Input::InjectKey(key, false);
        RunFrames(1);
    }
    // Null entries are skipped, and the first panel with the name decides. An unknown name reads
    // as closed, so a check that a panel is closed means something only if it was seen open or its
    // name is known to be right.
    bool Open(const std::string& panel) {
        for (const Ref<PanelBase>& p : UIManager::I()->_panelBases)
            if (p && p->PanelName() == panel) return p->gameObject().activeInHierarchy();
        return false;
    }
    // Compares whole lines and counts from the start of the trace, so what start-up recorded is
    // included.
    int Count(const std::string& line) {
        auto lines = TraceSummary();
        return int(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(KeyboardShortcutsTest, EscapeClosesOnlyTheTopmostPanelThenTheOneBelow) {
    StartAtHome();
    UIManager::I()->Show<PanelShop>();
    // Shown after the shop, so the settings panel is the topmost and must be the first to go.
    UIManager::I()->Show<PanelSetting>();
    RunFor(1.0f);

    Press(Key::Escape);
    RunFor(1.0f);
    EXPECT_FALSE(Open("PanelSetting"));
    EXPECT_TRUE(Open("PanelShop"));

    Press(Key::Escape);
    RunFor(1.0f);
    EXPECT_FALSE(Open("PanelShop"));
    EXPECT_TRUE(Open("PanelHome"));
}

TEST_F(KeyboardShortcutsTest, APanelDestroyedWhileOpenIsPassedOverByEscape) {
    StartAtHome();
    UIManager::I()->Show<PanelShop>();
    UIManager::I()->Show<PanelSetting>();
    RunFor(1.0f);
    // The panel goes without a Hide, so the manager has had no request to close it. A single
    // Escape must still reach the shop and not be spent on the destroyed panel.
    Destroy(&UIManager::I()->GetPanel<PanelSetting>()->gameObject());
    RunFrames(1);

    Press(Key::Escape);
    RunFor(1.0f);
    EXPECT_FALSE(Open("PanelShop"));
    EXPECT_TRUE(Open("PanelHome"));
}

TEST_F(KeyboardShortcutsTest, EscapeOnTheBareHomePanelDoesNothing) {
    StartAtHome();
    auto before = TraceSummary();
    Press(Key::Escape);
    RunFor(1.0f);
    EXPECT_TRUE(Open("PanelHome"));
    EXPECT_EQ(TraceSummary(), before) << "no panel shown or hidden, no state change";
}

TEST_F(KeyboardShortcutsTest, EscapeWaitsForTheRateUsLaterButtonToAppear) {
    StartAtHome();
    UIManager::I()->Show<PanelRateUs>();
    RunFor(0.5f);
    Press(Key::Escape);
    // This wait matters: a panel that had wrongly started to hide would still be active right
    // after the press, and the check would miss it.
    RunFor(0.5f);
    EXPECT_TRUE(Open("PanelRateUs")) << "the later button is not there yet";
    // The second press comes about 3 seconds after the panel was shown, the first after half a
    // second.
    RunFor(2.0f);
    Press(Key::Escape);
    RunFor(1.0f);
    EXPECT_FALSE(Open("PanelRateUs"));
}

// The parameter is a panel name, used both to show the panel and to look it up afterwards.
class EscapeClosesPanelTest : public KeyboardShortcutsTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(EscapeClosesPanelTest, EscapeClosesTheOpenPanel) {
    StartAtHome();
    ASSERT_TRUE(UIManager::I()->ShowByName(GetParam()));
    RunFor(1.0f);
    ASSERT_TRUE(Open(GetParam()));
    Press(Key::Escape);
    RunFor(1.0f);
    EXPECT_FALSE(Open(GetParam()));
    EXPECT_TRUE(Open("PanelHome"));
}

INSTANTIATE_TEST_SUITE_P(ClosablePanels, EscapeClosesPanelTest,
                         ::testing::Values("PanelSetting", "PanelShop", "PanelSpin", "PanelDailyReward",
                                           "PanelPause"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(KeyboardShortcutsTest, RIsIgnoredInTheLobby) {
    StartAtHome();
    Press(Key::R);
    // Long enough for a wrongly started reload to finish and raise readyCount above the 1 that
    // start-up gave.
    RunFor(2.0f);
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Lobby);
}

TEST_F(KeyboardShortcutsTest, RWhilePlayingRestartsTheSameLevelOnce) {
    StartAtHome();
    GameMaster::I()->StartGame();
    RunFor(0.6f);
    ASSERT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);
    Press(Key::R);
    // Comes two frames after the first press, while the restart is still under way, and must be
    // swallowed.
    Press(Key::R);
    ASSERT_TRUE(RunUntilReady());
    // Time for a second restart to show itself, if there were one. Start-up and one restart give 2
    // for both counts below.
    RunFor(2.0f);
    EXPECT_EQ(readyCount, 2) << "one restart for two presses";
    EXPECT_EQ(Count("scene_loaded:Gameplay"), 2);
    EXPECT_EQ(GameMaster::LEVEL(), 0) << "the same level again";
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Lobby);
}

TEST_F(KeyboardShortcutsTest, SpaceOnTheHomePanelPressesPlay) {
    StartAtHome();
    Press(Key::Space);
    RunFor(1.0f);
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);
    EXPECT_TRUE(Open("PanelInGame"));
}

TEST_F(KeyboardShortcutsTest, EscapeAndPPauseAndResumePlayAsOftenAsPressed) {
    StartAtHome();
    GameMaster::I()->StartGame();
    RunFor(0.6f);
    ASSERT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);
    // Each pause is left a different way: the same key, the other key, Return on Resume.
    const Key pauses[] = {Key::Escape, Key::P, Key::Escape};
    const Key resumes[] = {Key::Escape, Key::Escape, Key::Return};
    // Three rounds, because a pause that works only the first time would pass a single one.
    for (int i = 0; i < 3; ++i) {
        Press(pauses[i]);
        RunFrames(30);  // game time stands still: frames, not seconds
        EXPECT_TRUE(Open("PanelPause")) << "pause " << i;
        EXPECT_EQ(Time::timeScale(), 0.0f) << "pause " << i;
        // Read when the game is already paused, so after 30 more frames the time must be exactly
        // equal, without a tolerance.
        float stopped = Time::time();
        RunFrames(30);
        EXPECT_EQ(Time::time(), stopped) << "pause " << i;
        Press(resumes[i]);
        RunFrames(30);
        EXPECT_FALSE(Open("PanelPause")) << "resume " << i;
        EXPECT_EQ(Time::timeScale(), 1.0f) << "resume " << i;
        EXPECT_GT(Time::time(), stopped) << "resume " << i;
    }
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);
}

}  // namespace
}  // namespace rd
