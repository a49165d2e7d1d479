// The daily reward in the real Gameplay scene, with the wall clock pinned: when it is
// claimable, what each day pays, the fifth day's skin and the stored cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/GameMaster.h"
#include "meta/PanelDailyReward.h"
#include "meta/SkinConfig.h"
#include "meta/UIItemDailyReward.h"
#include "persistence/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

constexpr int kPoppy = int(TypeSkin::Poppy), kMogul = int(TypeSkin::Mogul), kSquid = int(TypeSkin::Squid);

class DailyRewardTest : public test::GameFixture {
protected:
    /// Starts the game at `now` with these preferences; the lobby opens the panel when due.
    void Begin(DateTime now, std::optional<std::string> lastClaim = std::nullopt,
               std::optional<int> rewardDay = std::nullopt, const std::vector<int>& owned = {}) {
        Clock::SetOverride(now);
        if (lastClaim) PlayerPrefs::SetString("DayClaimDailyReward", *lastClaim);
        if (rewardDay) PlayerPrefs::SetInt("CurrenRewardDay", *rewardDay);
        if (!owned.empty()) {
            std::string skins = "[";
            for (int i = 0; i < 10; ++i) {
                bool own = i == 0 || std::find(owned.begin(), owned.end(), i) != owned.end();
                skins += std::string(i ? "," : "") + (own ? "true" : "false");
            }
            WriteSave(R"({"Level":1,"Gem":0,"IDSkinSelected":0,"SkinDatas":)" + skins + "]}");
        }
        StartUp();
        panel = UIManager::I()->GetPanel<PanelDailyReward>();
    }

    /// Opens the panel as the home screen's daily button does, and lets it start.
    void Open() {
        UIManager::I()->Show<PanelDailyReward>();
        RunFrames(2);
    }

    bool Owns(int skin) { return DataManager::I()->SaveData().SkinDatas[size_t(skin)]; }
    Button* Tap(GameObject* button) { return button->GetComponent<Button>(); }

    PanelDailyReward* panel = nullptr;
};

struct ClaimableCase {
    const char* name;
    const char* lastClaim;  ///< "" never claimed
    DateTime now;
    bool claimable;
};

class DailyClaimableTest : public DailyRewardTest, public ::testing::WithParamInterface<ClaimableCase> {};

TEST_P(DailyClaimableTest, OnlyTheDayOfTheMonthOfTheLastClaimIsCompared) {
    const ClaimableCase& c = GetParam();
    AllowLog(LogLevel::Warning, "cannot be read; the reward is claimable");
    Begin(c.now, std::string(c.lastClaim));
    EXPECT_EQ(panel->CheckShow(), c.claimable);
    // The lobby opens the panel exactly when it is claimable.
    EXPECT_EQ(panel->gameObject().activeSelf(), c.claimable);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DailyClaimableTest,
    ::testing::Values(
        ClaimableCase{"NeverClaimed", "", Clock::Make(2026, 3, 12, 9), true},
        ClaimableCase{"SameDayLater", "2026-03-12 08:00:00", Clock::Make(2026, 3, 12, 22), false},
        ClaimableCase{"JustAfterMidnight", "2026-03-12 23:59:00", Clock::Make(2026, 3, 13, 0, 1), true},
        ClaimableCase{"SameDayNumberNextMonth", "2026-03-12 08:00:00", Clock::Make(2026, 4, 12, 9), false},
        ClaimableCase{"DayBeforeNextMonth", "2026-03-12 08:00:00", Clock::Make(2026, 4, 11, 9), true},
        ClaimableCase{"AcrossTheYear", "2026-12-31 20:00:00", Clock::Make(2027, 1, 1, 9), true},
        ClaimableCase{"UnreadableDate", "12.03.2026", Clock::Make(2026, 3, 12, 9), true}),
    [](const ::testing::TestParamInfo<ClaimableCase>& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, AnUnreadableClaimDateWarnsOnceAndStillLetsThePlayerClaim) {
    Begin(Clock::Make(2026, 3, 12, 9), std::string("garbage"));
    EXPECT_TRUE(panel->CheckShow());
    EXPECT_TRUE(panel->CheckShow());
    EXPECT_EQ(
        log->Count(LogLevel::Warning,
                   "Daily reward: the stored claim date \"garbage\" cannot be read; the reward is claimable"),
        1);
    RunFrames(2);
    Tap(panel->_btnClaimX3)->Click();
    EXPECT_EQ(PlayerPrefs::GetString("DayClaimDailyReward"), "2026-03-12 09:00:00");
    EXPECT_FALSE(panel->CheckShow());
}

TEST_F(DailyRewardTest, TheFirstPlainClaimPaysDayOneStoresTheCycleAndTheDateAndClosesThePanel) {
    Begin(Clock::Make(2026, 3, 12, 9));
    RunFrames(2);
    ASSERT_TRUE(panel->gameObject().activeSelf());
    // The tiles: day 1 is today's, none claimed.
    UIItemDailyReward* first = panel->_uIItemDailyRewards[0];
    EXPECT_EQ(first->_tmpDay->text(), "Day 1");
    EXPECT_TRUE(first->_objectCurrentDay->activeSelf());
    EXPECT_FALSE(first->_objectReceived->activeSelf());
    EXPECT_EQ(panel->_uIItemDailyRewards[6]->_tmpDay->text(), "Day 7");
    // The plain claim appears after 3 s.
    EXPECT_FALSE(panel->_btnNoThanks->activeSelf());
    EXPECT_TRUE(panel->_btnClaimX3->activeSelf());
    RunFor(2.9f);
    EXPECT_FALSE(panel->_btnNoThanks->activeSelf());
    RunFor(0.2f);
    ASSERT_TRUE(panel->_btnNoThanks->activeSelf());

    int64_t before = GameMaster::MONEY();
    Tap(panel->_btnNoThanks)->Click();
    Tap(panel->_btnNoThanks)->Click();  // a second tap while it animates out claims nothing
    EXPECT_EQ(GameMaster::MONEY(), before + panel->_dailyRewardInfos[0].Count);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrenRewardDay"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("DayClaimDailyReward"), "2026-03-12 09:00:00");
    EXPECT_NE(ReadFile("prefs.json").find("CurrenRewardDay"), std::string::npos);  // flushed at once
    RunFor(1.0f);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    // Reopened from home the same day: the row only, nothing to claim.
    Open();
    RunFor(3.5f);
    EXPECT_FALSE(panel->_btnNoThanks->activeSelf());
    EXPECT_FALSE(panel->_btnClaimX3->activeSelf());
}

TEST_F(DailyRewardTest, TheVideoClaimPaysDoubleAndLogsItsEvent) {
    Begin(Clock::Make(2026, 3, 12, 9), std::string("2026-03-11 09:00:00"), 2);
    RunFrames(2);
    EXPECT_TRUE(panel->_uIItemDailyRewards[0]->_objectReceived->activeSelf());
    EXPECT_TRUE(panel->_uIItemDailyRewards[1]->_objectReceived->activeSelf());
    EXPECT_TRUE(panel->_uIItemDailyRewards[2]->_objectCurrentDay->activeSelf());
    int64_t before = GameMaster::MONEY();
    Tap(panel->_btnClaimX3)->Click();
    EXPECT_EQ(GameMaster::MONEY(), before + 2 * int64_t(panel->_dailyRewardInfos[2].Count));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrenRewardDay"), 3);
    int events = 0;
    for (const nlohmann::json& line : Trace())
        if (line["ev"] == "analytics" && line["event"] == "watch_get_bonus_daily") ++events;
    EXPECT_EQ(events, 1);
}

TEST_F(DailyRewardTest, AfterTheLastDayTheCycleStartsAgainAtDayOne) {
    Begin(Clock::Make(2026, 3, 12, 9), std::string("2026-03-11 09:00:00"), 7);
    RunFrames(2);
    EXPECT_EQ(panel->_currenDayReward, 0);
    EXPECT_TRUE(panel->_uIItemDailyRewards[0]->_objectCurrentDay->activeSelf());
    int64_t before = GameMaster::MONEY();
    RunFor(3.1f);
    Tap(panel->_btnNoThanks)->Click();
    EXPECT_EQ(GameMaster::MONEY(), before + panel->_dailyRewardInfos[0].Count);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrenRewardDay"), 1);
}

struct SkinDayCase {
    const char* name;
    std::vector<int> owned;
    int expected;  ///< skin given on the fifth day; -1 money
};

class FifthDayTest : public DailyRewardTest, public ::testing::WithParamInterface<SkinDayCase> {};

TEST_P(FifthDayTest, TheFifthDayGivesTheFirstLockedOfPoppyMogulSquidElseMoneyAndBothClaimsAgree) {
    const SkinDayCase& c = GetParam();
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "video claim" : "plain claim");
        if (video) {
            TearDown();
            SetUp();
        }
        Begin(Clock::Make(2026, 3, 12, 9), std::string("2026-03-11 09:00:00"), 4, c.owned);
        RunFrames(2);
        ASSERT_TRUE(panel->gameObject().activeSelf());
        UIItemDailyReward* tile = panel->_uIItemDailyRewards[4];
        if (c.expected >= 0) {
            ASSERT_TRUE(panel->_skinInfo);
            EXPECT_EQ(int(panel->_skinInfo->TypeSkin), c.expected);
            EXPECT_EQ(tile->_icon->sprite, SkinConfig::I()->Get(c.expected)->Icon);
            EXPECT_FALSE(tile->_tmpCount->gameObject().activeSelf());
        } else {
            EXPECT_FALSE(panel->_skinInfo);
            EXPECT_TRUE(tile->_tmpCount->gameObject().activeSelf());
        }
        int64_t before = GameMaster::MONEY();
        RunFor(3.1f);
        Tap(video ? panel->_btnClaimX3 : panel->_btnNoThanks)->Click();
        int64_t money = c.expected >= 0 ? 0 : int64_t(panel->_dailyRewardInfos[4].Count) * (video ? 2 : 1);
        EXPECT_EQ(GameMaster::MONEY(), before + money);
        if (c.expected >= 0) {
            EXPECT_TRUE(Owns(c.expected));
        }
        EXPECT_EQ(PlayerPrefs::GetInt("CurrenRewardDay"), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owned, FifthDayTest,
    ::testing::Values(SkinDayCase{"NoneOwnedGivesPoppy", {}, kPoppy},
                      SkinDayCase{"PoppyOwnedGivesMogul", {kPoppy}, kMogul},
                      SkinDayCase{"PoppyAndMogulOwnedGiveSquid", {kPoppy, kMogul}, kSquid},
                      SkinDayCase{"SquidOwnedStillGivesPoppy", {kSquid}, kPoppy},
                      SkinDayCase{"AllThreeOwnedPaysMoney", {kPoppy, kMogul, kSquid}, -1}),
    [](const ::testing::TestParamInfo<SkinDayCase>& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, ClosingClaimsNothing) {
    Begin(Clock::Make(2026, 3, 12, 9));
    RunFrames(2);
    int64_t before = GameMaster::MONEY();
    for (Button* b : panel->GetComponentsInChildren<Button>(true))
        if (b->gameObject().name() == "Close") b->Click();
    RunFor(1.0f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(GameMaster::MONEY(), before);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrenRewardDay"), 0);
    EXPECT_TRUE(panel->CheckShow());
}

}  // namespace
}  // namespace rd
