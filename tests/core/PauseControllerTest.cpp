// Leaving the game outside play: the preferences are written at once, time and sound stop, and
// both run again when the player comes back (no pause screen to dismiss in the lobby).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameMaster.h"
#include "core/PauseController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "support/GameFixture.h"
#include "ui/PanelPause.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

class PauseControllerTest : public test::GameFixture {
protected:
    // Focus belongs to the whole application, so it is given back here even when a test stops
    // while the game is unfocused.
    void TearDown() override {
        Application::SetFocused(true);
        GameFixture::TearDown();
    }
    bool PauseShown() {
        // A panel that does not exist counts as not shown, and activeInHierarchy also needs its
        // parents to be active.
        PanelBase* panel = UIManager::I()->PanelByName("PanelPause");
        return panel && panel->gameObject().activeInHierarchy();
    }
};

TEST_F(PauseControllerTest, LeavingTheLobbySavesAndHoldsThenComingBackRunsOn) {
    StartUp();
    RunFor(1.0f);
    ASSERT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Lobby);
    PlayerPrefs::SetInt("PauseTestMarker", 7);
    // With the file gone and a new value waiting, a file found below can only have been written
    // after this point.
    std::filesystem::remove(Storage::PathOf("prefs.json"));

    Application::SetFocused(false);
    // No frame has run since the focus was lost, so the write has to happen inside that call.
    EXPECT_TRUE(std::filesystem::exists(Storage::PathOf("prefs.json"))) << "saved when the player left";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    // Frames go on while the time scale is 0, which gives a pause screen the chance to appear
    // wrongly.
    RunFrames(20);
    EXPECT_FALSE(PauseShown()) << "the pause screen is for play";

    Application::SetFocused(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(PauseController::I()->isPaused());
}

TEST_F(PauseControllerTest, LeavingDuringPlayWaitsForResumeAfterComingBack) {
    StartUp();
    RunFor(1.0f);
    GameMaster::I()->StartGame();
    RunFor(0.6f);
    ASSERT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);

    Application::SetFocused(false);
    // The pause screen is checked after some frames, whereas time and sound are expected to change
    // at once.
    RunFrames(30);
    EXPECT_TRUE(PauseShown());
    Application::SetFocused(true);
    RunFrames(30);
    EXPECT_TRUE(PauseShown()) << "coming back alone does not resume";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause);

    // In play only this call starts time and sound again; regaining focus, which is enough in the
    // lobby, is not.
    PauseController::I()->Resume();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    RunFrames(30);
    EXPECT_FALSE(PauseShown());
}

TEST_F(PauseControllerTest, HomeOnThePauseScreenLeavesTheLevelForTheLobbyWithTimeRunning) {
    StartUp();
    RunFor(1.0f);
    GameMaster::I()->StartGame();
    RunFor(0.6f);
    // Pauses directly, without losing focus; the result tells whether the pause was accepted, as
    // it should be during play.
    ASSERT_TRUE(PauseController::I()->Pause());
    RunFrames(30);
    UIManager::I()->GetPanel<PanelPause>()->Home_OnClick();
    RunFrames(120);  // the reload's fade runs on game time, which runs again
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Lobby);
    EXPECT_FALSE(PauseShown());
}

}  // namespace
}  // namespace rd
