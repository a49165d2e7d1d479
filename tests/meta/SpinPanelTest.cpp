// The lucky-spin panel in the real Gameplay scene: the weighted draw, slot rewards from the
// catalogue, payouts, milestones, the video spin and closing mid-turn.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/GameMaster.h"
#include "meta/ButtonDayCount.h"
#include "meta/ButtonRewardSpin.h"
#include "meta/PanelSpin.h"
#include "meta/SkinConfig.h"
#include "meta/SpinWheel.h"
#include "meta/UIItemSpinReward.h"
#include "meta/UIProgress.h"
#include "meta/UIReceiveSkin.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"
#include "ui/UIShakeButton.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

// Starts the game, opens the panel through `UIManager`, drives it by its buttons and handlers, and
// checks the money, the save data and what the panel shows. A tap draws a slot from
// `_percentReceives` at once, the wheel then turns for about five seconds, and the reward and the
// rise of `CountSpin` come when the turn ends, on time or early through closing. So the tests fix
// the weights before the tap and run 5.2 s before they read the result. State that the panel picks
// up as it starts, such as owned skins and claimed milestones, is written before it opens.
constexpr int kGroup0Spin = int(TypeSkin::SpiderRed);  // the group-0 spin skin of the catalogue
constexpr int kGroup1Spin = int(TypeSkin::Thor);       // the group-1 spin skin

class SpinPanelTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartUp();
    }

    // Returns a reference to the live save data, so a test that writes through it changes what the
    // panel reads.
    SaveData& Save() { return DataManager::I()->SaveData(); }

    /// Shows the panel and lets it start.
    PanelSpin* Open() {
        // The slots, the progress bar and the milestones are filled by the time the two frames
        // have run, so a case that depends on stored state must write it before calling this.
        UIManager::I()->Show<PanelSpin>();
        RunFrames(2);
        return UIManager::I()->GetPanel<PanelSpin>();
    }

    /// Makes `slot` the only one that can be drawn.
    static void Rig(PanelSpin* panel, size_t slot) {
        // A weight of 1 against zeros leaves the draw one possible result. The weights are read at
        // the tap, so this has to come after `Open` and before the click.
        for (size_t i = 0; i < panel->_percentReceives.size(); ++i)
            panel->_percentReceives[i] = i == slot ? 1 : 0;
    }

    static Button* ButtonNamed(PanelSpin* panel, const std::string& name) {
        for (Button* b : panel->GetComponentsInChildren<Button>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }

    ButtonRewardSpin* Milestone(PanelSpin* panel, int count) {
        for (ButtonRewardSpin* m : panel->GetComponentsInChildren<ButtonRewardSpin>(true))
            if (m->_countSpin == count) return m;
        return nullptr;
    }

    // Counts the trace lines for one analytics event. The order of the && matters: `event` is
    // looked up only on analytics lines, because the const `operator[]` of nlohmann::json requires
    // the key to exist. Each line must therefore have an `ev` key.
    int CountAnalytics(const std::string& event) const {
        int n = 0;
        for (const nlohmann::json& line : Trace())
            if (line["ev"] == "analytics" && line["event"] == event) ++n;
        return n;
    }
};

// One set of six slot weights with the share of the draws each slot should get. A share is the
// weight over the sum of the positive weights, and a share of exactly 0 asks for no win at all.
struct WeightCase {
    const char* name;
    std::vector<int32_t> weights;
    std::vector<float> shares;  ///< expected fraction of draws per slot
};

class SpinWeightTest : public SpinPanelTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(SpinWeightTest, EachSlotWinsItsShareOfTheWeightsAndZeroNeverWins) {
    const WeightCase& c = GetParam();
    PanelSpin* panel = Open();
    panel->_percentReceives = c.weights;
    // Seeded after the panel has opened, so random numbers used while opening cannot shift the
    // sequence and each run sees the same draws.
    Random::InitState(7);
    const int draws = 20000;
    std::vector<int> wins(c.weights.size(), 0);
    for (int i = 0; i < draws; ++i) {
        int32_t slot = panel->GetRandomReward();
        // Both bounds are asserted before the slot is used as an index, so a bad draw ends the
        // test instead of writing outside `wins`.
        ASSERT_GE(slot, 0);
        ASSERT_LT(size_t(slot), wins.size());
        ++wins[size_t(slot)];
    }
    // With 20000 draws the standard deviation of a share of 0.5 is about 0.0035, so the tolerance
    // of 0.015 leaves over four deviations of room. A zero share gets an exact check, since even
    // one win would be wrong.
    for (size_t i = 0; i < wins.size(); ++i) {
        if (c.shares[i] == 0)
            EXPECT_EQ(wins[i], 0) << "slot " << i;
        else
            EXPECT_NEAR(float(wins[i]) / draws, c.shares[i], 0.015f) << "slot " << i;
    }
}

// The shares come from the sum, whatever it is: {1, 1, 2} adds up to 4 and gives 0.25, 0.25 and
// 0.5. In the negative case -5 is dropped from the sum as well, so 3 and 1 give 0.75 and 0.25.
INSTANTIATE_TEST_SUITE_P(
    Weights, SpinWeightTest,
    ::testing::Values(
        WeightCase{"HalfToSlot0AndNothingToTheZeros", {50, 0, 30, 0, 20, 0}, {0.5f, 0, 0.3f, 0, 0.2f, 0}},
        WeightCase{"WeightsNeedNotMakeAHundred", {1, 1, 2, 0, 0, 0}, {0.25f, 0.25f, 0.5f, 0, 0, 0}},
        WeightCase{"NegativeCountsAsZero", {-5, 3, 0, 0, 0, 1}, {0, 0.75f, 0, 0, 0, 0.25f}},
        WeightCase{"OnlyTheLastSlot", {0, 0, 0, 0, 0, 9}, {0, 0, 0, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

TEST_F(SpinPanelTest, WithNoPositiveWeightTheSpinButtonDoesNothingButReportIt) {
    PanelSpin* panel = Open();
    // The vector keeps its length, so there is still one weight per slot and only the missing
    // positive weight can stop the turn.
    panel->_percentReceives.assign(panel->_percentReceives.size(), 0);
    panel->FreeSpin_OnClick();
    EXPECT_FALSE(panel->_spin->spinning);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no slot has a positive weight"));
}

struct SlotCase {
    const char* name;
    std::vector<int> owned;  ///< skins owned before the panel starts
    bool slot1Skin;          ///< slot 1 (group 0) still offers a skin
    bool slot4Skin;          ///< slot 4 (group 1) still offers a skin
};

class SpinSlotTest : public SpinPanelTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SpinSlotTest, SkinSlotsOfferTheFirstLockedSpinSkinOfTheirGroupOrTheirCoins) {
    const SlotCase& c = GetParam();
    // Ownership is set before `Open` because the panel chooses what its slots offer as it starts.
    for (int id : c.owned) Save().SkinDatas[size_t(id)] = true;
    PanelSpin* panel = Open();
    struct Expect {
        size_t slot;
        bool skin;
        int id;
    };
    // Only slots 1 and 4 can offer a skin. `id` is used in the skin branch alone; in the coin
    // branch the expected amount comes from the slot's own entry in `_coinReceives`.
    for (Expect e : {Expect{1, c.slot1Skin, kGroup0Spin}, Expect{4, c.slot4Skin, kGroup1Spin}}) {
        const SpinRewardInfo& info = panel->_spinRewardInfos[e.slot];
        UIItemSpinReward* label = panel->_uIItemSpinRewards[e.slot];
        if (e.skin) {
            EXPECT_EQ(info.Type, TypeSpinReward::Skin) << "slot " << e.slot;
            EXPECT_EQ(info.IDItem, e.id);
            // A skin picture is drawn larger than the coin icon (1.5 against 0.85) and has no
            // amount to show, so its text object is switched off.
            EXPECT_FLOAT_EQ(label->_icon->transform().localScale().x, 1.5f);
            EXPECT_FALSE(label->_tmp->gameObject().activeSelf());
        } else {
            EXPECT_EQ(info.Type, TypeSpinReward::Coin) << "slot " << e.slot;
            EXPECT_EQ(info.Count, panel->_coinReceives[e.slot]);
            EXPECT_GT(info.Count, 0);
            EXPECT_EQ(label->_icon->sprite, panel->_iconCoin);
            EXPECT_FLOAT_EQ(label->_icon->transform().localScale().x, 0.85f);
            EXPECT_TRUE(label->_tmp->gameObject().activeSelf());
            EXPECT_EQ(label->_tmp->text(), UtilGame::ConvertMoneyToText(info.Count));
        }
    }
    // Coin slots keep their coins whatever is owned.
    EXPECT_EQ(panel->_spinRewardInfos[0].Type, TypeSpinReward::Coin);
    EXPECT_EQ(panel->_spinRewardInfos[0].Count, panel->_coinReceives[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Owned, SpinSlotTest,
    ::testing::Values(SlotCase{"NothingOwned", {}, true, true},
                      SlotCase{"Group1SpinSkinsOwned", {kGroup1Spin}, true, false},
                      SlotCase{"Group0SpinSkinsOwned", {kGroup0Spin}, false, true},
                      SlotCase{"EverySpinSkinOwned", {kGroup0Spin, kGroup1Spin}, false, false}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST_F(SpinPanelTest, LandingOnASkinSlotWithNoSkinLeftPaysItsCoins) {
    // This leaves slot 4 without a skin to offer, so the panel starts with that slot already
    // turned into coins.
    Save().SkinDatas[size_t(kGroup1Spin)] = true;
    PanelSpin* panel = Open();
    Rig(panel, 4);
    int64_t before = GameMaster::MONEY();
    panel->FreeSpin_OnClick();
    RunFor(5.2f);
    EXPECT_EQ(GameMaster::MONEY(), before + panel->_coinReceives[4]);
    EXPECT_EQ(Save().CountSpin, 1);
}

TEST_F(SpinPanelTest, WinningASkinOwnsItSavesShowsThePopUpForTwoSecondsAndRefillsTheSlot) {
    PanelSpin* panel = Open();
    Rig(panel, 1);
    int64_t before = GameMaster::MONEY();
    ASSERT_TRUE(ButtonNamed(panel, "FreeSpin"));
    ButtonNamed(panel, "FreeSpin")->Click();
    EXPECT_TRUE(panel->_spin->spinning);
    // The clock runs 4.9 s, then 0.3 s, then 2.1 s. At 4.9 s the turn is still on and the skin
    // must not be owned yet; at 5.2 s it has been granted and the pop-up is up; at 7.3 s the two
    // seconds of the pop-up are over.
    RunFor(4.9f);
    EXPECT_FALSE(Save().SkinDatas[size_t(kGroup0Spin)]);
    RunFor(0.3f);
    EXPECT_TRUE(Save().SkinDatas[size_t(kGroup0Spin)]);
    // Reads the save file itself, so the test fails if the win only changed the data in memory.
    EXPECT_NE(ReadFile("save.chop").find("\"CountSpin\":1"), std::string::npos);
    EXPECT_EQ(GameMaster::MONEY(), before);
    EXPECT_TRUE(panel->_uIReceiveSkin->gameObject().activeSelf());
    // It was the only group-0 spin skin: the slot pays coins now.
    EXPECT_EQ(panel->_spinRewardInfos[1].Type, TypeSpinReward::Coin);
    EXPECT_FLOAT_EQ(panel->_uIItemSpinRewards[1]->_icon->transform().localScale().x, 0.85f);
    RunFor(2.1f);
    EXPECT_FALSE(panel->_uIReceiveSkin->gameObject().activeSelf());
}

TEST_F(SpinPanelTest, ASecondTapDuringATurnChangesNothing) {
    PanelSpin* panel = Open();
    Rig(panel, 3);
    panel->FreeSpin_OnClick();
    RunFor(1.0f);
    // Slot 5 is made the only possible draw, so a second draw would show up as `_idReward`
    // changing from 3 to 5.
    Rig(panel, 5);
    panel->FreeSpin_OnClick();
    EXPECT_EQ(panel->_idReward, 3);
    int64_t before = GameMaster::MONEY();
    // Makes 5.2 s since the first tap. A turn restarted by the second tap at 1.0 s would still be
    // running now, and nothing would have been paid.
    RunFor(4.2f);
    EXPECT_EQ(GameMaster::MONEY(), before + panel->_coinReceives[3]);
    EXPECT_EQ(Save().CountSpin, 1);
}

TEST_F(SpinPanelTest, ClosingMidTurnPaysTheDrawnSlotAtOnceAndTheWheelTurnsAgainNextTime) {
    PanelSpin* panel = Open();
    Rig(panel, 5);
    int64_t before = GameMaster::MONEY();
    panel->FreeSpin_OnClick();
    RunFor(2.0f);
    // Closing does not drop the turn: the slot drawn at the tap is paid and counted within the
    // click, with no frame run in between.
    ButtonNamed(panel, "Close")->Click();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->_spin->spinning);
    EXPECT_EQ(GameMaster::MONEY(), before + panel->_coinReceives[5]);
    EXPECT_EQ(Save().CountSpin, 1);
    // Takes the time to 6 s after the tap, past the point where the turn would have ended by
    // itself, so a payout left pending would be seen here.
    RunFor(4.0f);
    EXPECT_EQ(Save().CountSpin, 1);  // paid once

    panel = Open();
    Rig(panel, 0);
    panel->FreeSpin_OnClick();
    EXPECT_TRUE(panel->_spin->spinning);
    RunFor(5.2f);
    EXPECT_EQ(Save().CountSpin, 2);
    EXPECT_EQ(GameMaster::MONEY(), before + panel->_coinReceives[5] + panel->_coinReceives[0]);
}

TEST_F(SpinPanelTest, ACoinPayoutSaturatesInsteadOfWrapping) {
    // Leaves room for 10 more, so adding 1000 would overflow a signed 64-bit value. The payout has
    // to stop at the maximum.
    GameMaster::SetMONEY(INT64_MAX - 10);
    PanelSpin* panel = Open();
    panel->ReceiveReward({0, TypeSpinReward::Coin, 1000});
    EXPECT_EQ(GameMaster::MONEY(), INT64_MAX);
}

TEST_F(SpinPanelTest, AVideoSpinUsesOneOfTodaysSpinsAndIsLoggedEvenWhileTheWheelTurns) {
    PanelSpin* panel = Open();
    ButtonDayCount* perDay = panel->_btnDayCount;
    int start = perDay->_curCount;
    // At least two spins must be left, so that one remains after the first tap and the second
    // request is refused by the turning wheel and not by an empty allowance.
    ASSERT_GT(start, 1);
    ButtonNamed(panel, "WatchAdsSpin")->Click();
    EXPECT_TRUE(panel->_spin->spinning);
    EXPECT_EQ(perDay->_curCount, start - 1);
    EXPECT_EQ(perDay->_tmpCount->text(), std::to_string(start - 1) + " left");
    // Refused by the turning wheel: no spin used, the event still logged.
    panel->WatchAdsSpin_OnClick();
    EXPECT_EQ(perDay->_curCount, start - 1);
    // One event for the accepted tap and one for the refused call, although only one spin was
    // used.
    EXPECT_EQ(CountAnalytics("watch_daily_lucky_spin"), 2);
    RunFor(5.2f);
    EXPECT_EQ(Save().CountSpin, 1);
}

TEST_F(SpinPanelTest, TheProgressBarFillsByTwentySpinsAndStaysFull) {
    Save().CountSpin = 5;
    PanelSpin* panel = Open();
    EXPECT_FLOAT_EQ(panel->_uIProgress->_fill->fillAmount(), 0.25f);
    EXPECT_EQ(panel->_uIProgress->_tmp->text(), "5/20");
    // Changed while the panel is open. The turn adds one, so the bar is filled from 19 + 1 = 20 of
    // 20. Further down, 30 + 1 = 31 would be 1.55 of the bar, which is held at 1.
    Save().CountSpin = 19;
    panel->FreeSpin_OnClick();
    RunFor(5.2f);
    EXPECT_FLOAT_EQ(panel->_uIProgress->_fill->fillAmount(), 1.0f);
    Save().CountSpin = 30;
    panel->FreeSpin_OnClick();
    RunFor(5.2f);
    EXPECT_EQ(Save().CountSpin, 31);
    EXPECT_FLOAT_EQ(panel->_uIProgress->_fill->fillAmount(), 1.0f);
}

// The three states a milestone can show: Pending has neither mark, Claimable has the reached mark
// and the shaking button, and Claimed has only the received mark.
enum class Shown { Pending, Claimable, Claimed };

struct MilestoneCase {
    const char* name;
    int32_t countSpin;
    int claimedKey;  ///< "ButtonRewardSpin_5" before start
    Shown state;
};

class MilestoneTest : public SpinPanelTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneTest, TheFiveSpinMilestoneShowsItsStateAndPaysOnlyWhenClaimable) {
    const MilestoneCase& c = GetParam();
    // The count and the claimed key are both written before the panel opens, because together they
    // decide the state the milestone starts in.
    Save().CountSpin = c.countSpin;
    PlayerPrefs::SetInt("ButtonRewardSpin_5", c.claimedKey);
    PanelSpin* panel = Open();
    ButtonRewardSpin* m = Milestone(panel, 5);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->_reached->activeSelf(), c.state == Shown::Claimable);
    EXPECT_EQ(m->_received->activeSelf(), c.state == Shown::Claimed);
    EXPECT_EQ(m->_uIShakeButton->enabled(), c.state == Shown::Claimable);

    int64_t before = GameMaster::MONEY();
    // Clicked twice on purpose: the first click may pay, and the second must find the milestone
    // claimed. The money may therefore rise by `_reward.Count` once at most.
    m->GetComponent<Button>()->Click();
    m->GetComponent<Button>()->Click();
    bool paid = c.state == Shown::Claimable;
    EXPECT_EQ(GameMaster::MONEY(), before + (paid ? m->_reward.Count : 0));
    if (c.state != Shown::Pending) {
        // Claimed now, whichever it was.
        EXPECT_EQ(PlayerPrefs::GetInt("ButtonRewardSpin_5"), 1);
        EXPECT_TRUE(m->_received->activeSelf());
        EXPECT_FALSE(m->_reached->activeSelf());
        EXPECT_FALSE(m->_uIShakeButton->enabled());
    }
}

// The milestone stands at 5 spins, so 4 is pending while 5 and 40 are claimable: passing the count
// without claiming loses nothing. With 7 spins and the key at 1, the key outweighs the count and
// nothing is paid.
INSTANTIATE_TEST_SUITE_P(States, MilestoneTest,
                         ::testing::Values(MilestoneCase{"PendingBelowItsCount", 4, 0, Shown::Pending},
                                           MilestoneCase{"ClaimableAtItsCount", 5, 0, Shown::Claimable},
                                           MilestoneCase{"ClaimableLongAfter", 40, 0, Shown::Claimable},
                                           MilestoneCase{"ClaimedStaysClaimed", 7, 1, Shown::Claimed}),
                         [](const ::testing::TestParamInfo<MilestoneCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SpinPanelTest, TheSpinThatReachesAMilestoneMakesItClaimableAndTheSkinMilestoneGivesItsSkin) {
    Save().CountSpin = 19;
    PanelSpin* panel = Open();
    ButtonRewardSpin* twenty = Milestone(panel, 20);
    ASSERT_TRUE(twenty);
    ASSERT_EQ(twenty->_reward.Type, TypeSpinReward::Skin);
    EXPECT_FALSE(twenty->_reached->activeSelf());
    // Its picture is catalogue entry 7's.
    EXPECT_EQ(twenty->_icon->sprite, SkinConfig::I()->Get(7)->Icon);
    // Slot 0 pays coins, so the turn itself can neither grant the skin nor open the skin pop-up.
    // Both can then only come from claiming the milestone.
    Rig(panel, 0);
    panel->FreeSpin_OnClick();
    RunFor(5.2f);
    EXPECT_TRUE(twenty->_reached->activeSelf());
    // Reaching the count only makes the reward claimable: the skin is still locked here and
    // becomes owned in `GetReward_OnClick`.
    size_t skin = size_t(twenty->_reward.IDItem);
    EXPECT_FALSE(Save().SkinDatas[skin]);
    twenty->GetReward_OnClick();
    EXPECT_TRUE(Save().SkinDatas[skin]);
    EXPECT_TRUE(twenty->_received->activeSelf());
    EXPECT_TRUE(panel->_uIReceiveSkin->gameObject().activeSelf());
}

}  // namespace
}  // namespace rd
