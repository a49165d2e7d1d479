/*
 * Covers the ways a player is asked for a rating: the rate panel, the settings button and the
 * in-app review. The facade's TypeRate decides which content the panel shows and whether a tap
 * pays, and a remote value of 2 replaces the level prompt with the review sheet. Panel tests need
 * the whole game started; the review tests use just the services object. Files read at start-up
 * must be written before StartUp() or Build().
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "core/GameMaster.h"
#include "persistence/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "services/PanelRateUs.h"
#include "services/RateUs.h"
#include "support/GameFixture.h"
#include "ui/PanelSetting.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

// The link expected when services.json names no other application id.
const char* const kStoreLink = "Open link: market://details?id=com.ragdrop.game";

class RatingTest : public test::GameFixture {
protected:
    // Two frames run between the request and the lookup, so checks on elapsed time start slightly
    // after the panel was asked for.
    PanelRateUs* ShowRatePanel() {
        UIManager::I()->Show<PanelRateUs>();
        RunFrames(2);
        return UIManager::I()->GetPanel<PanelRateUs>();
    }
    // A null panel counts as not shown, and an inactive parent hides the panel too.
    bool Shown(PanelBase* panel) { return panel && panel->gameObject().activeInHierarchy(); }
};

// The paid field is the exact change in money expected from one tap.
struct RateCase {
    const char* name;
    int typeRate;
    int64_t paid;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class RateClick : public RatingTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateClick, OpensTheStorePagePaysByTypeRateAndRecordsTheRating) {
    const RateCase& c = GetParam();
    StartUp();
    // Set before the panel opens, since the reward and normal descriptions checked below depend on
    // it.
    OrvexBridge::instance()->TypeRate = c.typeRate;
    PanelRateUs* panel = ShowRatePanel();
    RateUs* rate = panel->GetComponentInChildren<RateUs>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->_desReward->activeSelf(), c.typeRate == 1);
    EXPECT_EQ(rate->_desNormal->activeSelf(), c.typeRate != 1);

    int64_t before = GameMaster::MONEY();
    rate->btnRate->Click();
    EXPECT_EQ(GameMaster::MONEY(), before + c.paid);
    EXPECT_EQ(log->Count(LogLevel::Info, kStoreLink), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::IS_RATE), 1);
    // Reads the file itself, because PlayerPrefs could answer from memory before anything reached
    // the disk.
    EXPECT_NE(ReadFile("prefs.json").find("\"IS_RATE\": 1"), std::string::npos) << "flushed at once";

    // The two steps straddle the delay: at 0.1 s the content is still active, at 0.2 s it is gone.
    RunFor(0.1f);
    EXPECT_TRUE(rate->gameObject().activeSelf());
    RunFor(0.1f);
    EXPECT_FALSE(rate->gameObject().activeSelf()) << "the rate content goes 0.15 s after the tap";
    EXPECT_TRUE(Shown(panel)) << "the panel stays until closed";
    // Read again after the content has closed, so a second payment along the way would show.
    EXPECT_EQ(GameMaster::MONEY(), before + c.paid);
}

// Only type 1 pays. Type 2 still opens the store page when the panel's button is tapped directly.
INSTANTIATE_TEST_SUITE_P(TypeRates, RateClick,
                         ::testing::Values(RateCase{"PanelOnly", 0, 0}, RateCase{"PanelWithReward", 1, 2500},
                                           RateCase{"InAppReviewType", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatingTest, TheRateLaterButtonAppearsAfterTwoSeconds) {
    StartUp();
    PanelRateUs* panel = ShowRatePanel();
    EXPECT_FALSE(panel->_btnRateLater->activeSelf());
    // 1.9 s and then 2.1 s bracket the two-second delay.
    RunFor(1.9f);
    EXPECT_FALSE(panel->_btnRateLater->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(panel->_btnRateLater->activeSelf());
}

TEST_F(RatingTest, SettingsRateOpensTheSameStorePageWithoutPaying) {
    StartUp();
    int64_t before = GameMaster::MONEY();
    UIManager::I()->GetPanel<PanelSetting>()->RateUs_OnClick();
    EXPECT_EQ(log->Count(LogLevel::Info, kStoreLink), 1);
    EXPECT_EQ(GameMaster::MONEY(), before);
}

TEST_F(RatingTest, TheApplicationIdOfTheServiceSettingsNamesTheStorePage) {
    std::ofstream(DataPath("services.json")) << R"({"applicationId": "com.example.other"})";
    StartUp();
    UIManager::I()->GetPanel<PanelSetting>()->RateUs_OnClick();
    EXPECT_EQ(log->Count(LogLevel::Info, "Open link: market://details?id=com.example.other"), 1);
    // The identifier is static application state that outlives this test, so it is put back for
    // tests that expect the usual store link.
    Application::SetIdentifier("com.ragdrop.game");
}

TEST_F(RatingTest, ARemoteRateUsOffsetOfTwoTurnsTheLevelFourPromptIntoTheInAppReview) {
    std::ofstream(DataPath("remote_config.json")) << R"({"RateUSOffset": 2})";
    // The saved level 4 is what brings up the rating prompt in the lobby.
    WriteSave(R"({"Level":4})");
    StartUp();
    ServicesModule::I().analytics()->WaitForChecks();
    ASSERT_TRUE(RunUntil([] { return OrvexBridge::instance()->TypeRate == 2; }, 2.0f));
    // The first lobby came before the fetch; the next one knows the remote value.
    UIManager::I()->Hide<PanelRateUs>();
    RunFor(1.0f);
    GameMaster::I()->ReloadGame(0);
    ASSERT_TRUE(RunUntilReady());
    RunFrames(3);
    EXPECT_FALSE(Shown(UIManager::I()->GetPanel<PanelRateUs>()));
    EXPECT_EQ(ServicesModule::I().storeReview()->sheetsShown(), 1);
    // The review counts as a rating although no button was tapped.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::IS_RATE), 1);
}

// Uses the services object alone; the review flow needs neither the game nor its panels.
class ReviewTest : public test::ServicesFixture {};

// The review info is prepared during the first frames and used up by one launch. The second launch
// still reaches the store, which warns and leaves the sheet count at 1.
TEST_F(ReviewTest, ThePreparedFlowServesOneLaunch) {
    OrvexBridge* bridge = Build();
    RunFrames(3);
    ASSERT_TRUE(bridge->_reviewInApp->_playReviewInfo) << "prepared at start";
    bridge->ShowReviewInApp();
    RunFrames(3);
    EXPECT_EQ(ServicesModule::I().storeReview()->sheetsShown(), 1);
    EXPECT_FALSE(bridge->_reviewInApp->_playReviewInfo);
    bridge->ShowReviewInApp();
    RunFrames(3);
    EXPECT_EQ(ServicesModule::I().storeReview()->sheetsShown(), 1) << "a second launch passes no review info";
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "launch without review info"));
}

// A failed preparation does not block the call. The launch goes ahead without review info, the
// store logs its warning, and no sheet appears.
TEST_F(ReviewTest, AFailedPreparationLeavesTheLaunchToTheStoresError) {
    WriteFile("services.json", R"({"review": {"preparationFails": true}})");
    OrvexBridge* bridge = Build();
    RunFrames(3);
    EXPECT_FALSE(bridge->_reviewInApp->_playReviewInfo);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "In-app review not prepared"));
    bridge->ShowReviewInApp();
    RunFrames(3);
    EXPECT_EQ(ServicesModule::I().storeReview()->sheetsShown(), 0);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "launch without review info"));
}

}  // namespace
}  // namespace rd
