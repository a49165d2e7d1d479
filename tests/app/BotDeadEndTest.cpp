// The bot inside the test process: what it does when a screen cannot be left by a tap.
#include <gtest/gtest.h>

#include "app/AutoPlay.h"
#include "core/GameMaster.h"
#include "meta/PanelLeaderBoard.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

class BotDeadEnd : public test::GameFixture {
protected:
    void TearDown() override {
        Application::ResetQuit();
        GameFixture::TearDown();
    }
};

TEST_F(BotDeadEnd, AScreenWithoutAWayOnEndsTheRunNamingTheScreen) {
    StartUp();
    AutoPlay& bot = engine->GetModule<AutoPlay>();
    bot.Start(std::nullopt);
    ASSERT_TRUE(RunUntil([] { return GameMaster::I()->TypeStateGame() == TypeStateGame::Playing; }, 30));
    // The test, not the bot, ends the level; then the leaderboard's Next stops answering.
    GameMaster::I()->GameWin();
    for (Button* b : UIManager::I()->GetPanel<PanelLeaderBoard>()->GetComponentsInChildren<Button>(true))
        if (b->gameObject().name() == "Next") b->SetInteractable(false);
    ASSERT_TRUE(RunUntil([&] { return !bot.failure().empty(); }, 90));
    EXPECT_NE(bot.failure().find("no way on"), std::string::npos) << bot.failure();
    EXPECT_NE(bot.failure().find("PanelLeaderBoard"), std::string::npos) << bot.failure();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "autoplay: no way on"));
    EXPECT_EQ(GameMaster::LEVEL(), 1) << "the bot never reloads by itself";
}

}  // namespace
}  // namespace rd
