/*
 * Drives the marker component and the win panels through the engine, from a marker position to the
 * money saved and the panel that follows. The first two fixtures build a bare bar and marker,
 * while the WinScreens family starts the game through Lobby and then wins a level. The reward
 * tests stop the sweep through MarkerAt before they expect a multiplied amount, because a moving
 * marker changes it from frame to frame. Captions and delayed buttons are read after frames have
 * run; the effects of a press are checked straight after it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "meta/MetaFixture.h"
#include "meta/PanelBestDeal.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelGameWinBonus.h"
#include "meta/PanelLeaderBoard.h"
#include "meta/UICollectXRandom.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/ArrowWheelBonus.h"
#include "player/ItemWheelBonus.h"
#include "support/EngineFixture.h"
#include "util/AutoRotate.h"

namespace rd {
namespace {

using B = TypeBone;

// ---------------------------------------------------------------------------------------------
// The sweeping marker.

struct MarkerCase {
    const char* name;
    float position;
    int32_t value;
};

class MarkerValue : public test::EngineFixture, public ::testing::WithParamInterface<MarkerCase> {};

// Asks GetValue directly and runs no frame, so the sweep cannot carry the marker away from the
// position under test.
TEST_P(MarkerValue, TheX4RangeWinsThenX3ThenTwoBoundsIncluded) {
    GameObject* go = GameObject::Create<RectTransform>("Bar");
    GameObject* marker = GameObject::Create<RectTransform>("Marker", &go->transform());
    auto* sweep = go->AddComponent<UICollectXRandom>();
    sweep->_objectMove = marker->rectTransform<RectTransform>();
    // Overlapping on purpose: 100 … 150 lies in both.
    sweep->_rangleValueX4 = {-50, 150};
    sweep->_rangleValueX3 = {100, 300};
    marker->rectTransform<RectTransform>()->SetAnchoredPosition({GetParam().position, 0});
    EXPECT_EQ(sweep->GetValue(), GetParam().value);
}

// Values just past a bound show where each range ends: 150 gives 4, 150.5 is left to the X3 range
// and gives 3, and 300.5 lies in neither, which gives 2. At 120 both ranges match and the answer
// is 4, so the order of the two checks matters.
INSTANTIATE_TEST_SUITE_P(
    Positions, MarkerValue,
    ::testing::Values(MarkerCase{"InsideX4", 0, 4}, MarkerCase{"LowerX4Bound", -50, 4},
                      MarkerCase{"InBothRanges", 120, 4}, MarkerCase{"UpperX4Bound", 150, 4},
                      MarkerCase{"JustPastX4", 150.5f, 3}, MarkerCase{"UpperX3Bound", 300, 3},
                      MarkerCase{"PastBoth", 300.5f, 2}, MarkerCase{"BelowBoth", -51, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class MarkerSweep : public test::EngineFixture {};

// One sweep covers 600 units in 1 s. At 60 frames a second that is 10 units a frame, so the
// tolerance of 12 lets the marker be one frame early or late.
TEST_F(MarkerSweep, GoesToTheEndAndBackForeverUntilStopped) {
    GameObject* go = GameObject::Create<RectTransform>("Bar");
    GameObject* marker = GameObject::Create<RectTransform>("Marker", &go->transform());
    auto* sweep = go->AddComponent<UICollectXRandom>();
    auto* rt = marker->rectTransform<RectTransform>();
    sweep->_objectMove = rt;
    sweep->_rangleMove = {-300, 300};
    sweep->_timeMove = 1;
    RunFrames(1);
    EXPECT_TRUE(sweep->IsRun);
    RunFor(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 12);
    RunFor(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 12);
    RunFor(1.0f);
    EXPECT_NEAR(rt->anchoredPosition().x, -300, 12) << "the second sweep runs back";
    // From -300, 3.5 s make three whole sweeps and a half: 300, -300, 300, then back to the
    // middle. Being at 0 here shows that the movement goes on after the first round trip.
    RunFor(3.5f);
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 12);
    sweep->Stop();
    // The marker is stopped in mid-range, where a running sweep would travel some 300 units in the
    // next 0.5 s, so an unchanged position can't be a coincidence of timing.
    float stopped = rt->anchoredPosition().x;
    RunFor(0.5f);
    EXPECT_FALSE(sweep->IsRun);
    EXPECT_EQ(rt->anchoredPosition().x, stopped);
}

// ---------------------------------------------------------------------------------------------
// The win screen of a normal level.

class WinScreens : public test::MetaFixture {
protected:
    PanelGameWin& WinPanel() { return Panel<PanelGameWin>(); }
    /// Holds the marker where the test wants it.
    void MarkerAt(float x) {
        // Stop has to come first, or the sweep would overwrite the position in the frame run
        // below. That frame then lets the panel work out its caption from the new place before a
        // test reads it.
        UICollectXRandom* sweep = WinPanel()._uICollectXRandom.get();
        sweep->Stop();
        sweep->_objectMove->SetAnchoredPosition({x, 0});
        RunFrames(1);
    }
};

// A bone may be listed more than once in breaks and is then broken again. The strings are the
// exact label texts expected on the panel.
struct TallyCase {
    const char* name;
    std::vector<TypeBone> breaks;
    const char* skull;
    const char* ribs;
    const char* pelvic;
    const char* hand;
    const char* leg;
    const char* noThanks;
};

class Tallies : public WinScreens, public ::testing::WithParamInterface<TallyCase> {};

// Breaks the bones through the game controller and then wins, so both the labels and the money
// come from the breaks and no amount is passed in.
TEST_P(Tallies, CountBrokenPartsAndCaptionTheCollectedMoney) {
    const TallyCase& c = GetParam();
    AllowLog(LogLevel::Warning, "PLEASE ADD MORE POOL");  // breaks back to back outrun the pools
    Lobby();
    GameMaster::I()->StartGame();
    RunFrames(1);
    GamePlayController* game = GamePlayController::I();
    for (TypeBone bone : c.breaks)
        for (PlayerBone* b : game->PlayerController()->GetComponentsInChildren<PlayerBone>(true))
            if (b->TypeBone() == bone) game->BreakBone(*b, b->transform().position(), {0, 1, 0}, {0, -10, 0});
    GameMaster::I()->GameWin();
    RunFrames(1);
    PanelGameWin& win = WinPanel();
    EXPECT_EQ(TextOf(win._tmpSkull), c.skull);
    EXPECT_EQ(TextOf(win._tmpRibs), c.ribs);
    EXPECT_EQ(TextOf(win._tmpPelvic), c.pelvic);
    EXPECT_EQ(TextOf(win._tmpHand), c.hand);
    EXPECT_EQ(TextOf(win._tmpLeg), c.leg);
    EXPECT_EQ(TextOf(win._tmpNoThanks), c.noThanks);
    // Checks both directions: the image of a broken bone is pure green, that of any other bone is
    // not. The loop covers every bone as long as Leg_Right_2 is the last value of the enum, and
    // the dictionary needs an entry for each value, as the result of Find is dereferenced at once.
    for (int b = 0; b <= int(TypeBone::Leg_Right_2); ++b) {
        bool broken = std::find(c.breaks.begin(), c.breaks.end(), TypeBone(b)) != c.breaks.end();
        const Color& color = win._typeBoneImageDictionary.Find(TypeBone(b))->get()->color();
        EXPECT_EQ(color == Color(0, 1, 0, 1), broken) << EnumName(TypeBone(b));
    }
    // The sweep is still running here, so the multiplied caption depends on the frame. An amount
    // of 0 is the exception: it stays $0 under any multiplier.
    if (c.breaks.empty()) {
        EXPECT_EQ(TextOf(win._tmpWinBonus), "$0");
    }
}

// The labels count distinct bones, not hits: three breaks of the skull give x1, and so do two of
// the ribs. Left and right sides and both segments share a label, so the four hand bones give x4.
INSTANTIATE_TEST_SUITE_P(
    Breaks, Tallies,
    ::testing::Values(
        TallyCase{"NoBoneBroken", {}, "x0", "x0", "x0", "x0", "x0", "TAKE $0"},
        TallyCase{
            "SkullThreeTimes", {B::Skull, B::Skull, B::Skull}, "x1", "x0", "x0", "x0", "x0", "TAKE $375"},
        TallyCase{
            "BothLeftHandBones", {B::Hand_Left_1, B::Hand_Left_2}, "x0", "x0", "x0", "x2", "x0", "TAKE $125"},
        TallyCase{"RibsTwiceAndALeg",
                  {B::Ribs, B::Ribs, B::Leg_Right_2},
                  "x0",
                  "x1",
                  "x0",
                  "x0",
                  "x1",
                  "TAKE $275"},
        TallyCase{"EveryBone",
                  {B::Skull, B::Ribs, B::Pelvic, B::Hand_Left_1, B::Hand_Left_2, B::Hand_Right_1,
                   B::Hand_Right_2, B::Leg_Left_1, B::Leg_Left_2, B::Leg_Right_1, B::Leg_Right_2},
                  "x1",
                  "x1",
                  "x1",
                  "x4",
                  "x4",
                  "TAKE $825"}),
    [](const auto& info) { return std::string(info.param.name); });

// The caption is the multiplied offer on screen before the press, and paid is what the press adds
// to the 100 gems of the save. They differ for NoThanks, which shows $6K and pays 1500.
struct RewardCase {
    const char* name;
    const char* button;
    int32_t collected;
    float marker;  ///< inside x4 at 0, x3 at 160, x2 at 380
    const char* caption;
    int64_t paid;
    std::vector<std::string> steps;  ///< after the press
};

class Rewards : public WinScreens, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Rewards, PayOnceThenShowTheLeaderBoardInOrder) {
    const RewardCase& c = GetParam();
    Lobby(R"({"Gem":100})");
    Win({}, c.collected);
    // NoThanks can't be pressed before its delay is over, so the wait comes before the press in
    // all rows, Collect included.
    RunFor(PanelGameWin::kNoThanksDelay + 0.1f);
    MarkerAt(c.marker);
    EXPECT_EQ(TextOf(WinPanel()._tmpWinBonus), c.caption);
    // Remembers the length of the trace, so that the comparison below starts with the press and
    // leaves out the steps of the lobby and the win.
    size_t from = Trace().size();
    ASSERT_TRUE(Press(WinPanel(), c.button));
    // No frame runs between the press and these checks: paying, writing the save and showing the
    // leaderboard must all be done when Press returns.
    EXPECT_EQ(GameMaster::MONEY(), 100 + c.paid);
    EXPECT_EQ(Saved()["Gem"].get<int64_t>(), 100 + c.paid);
    EXPECT_TRUE(Shown<PanelLeaderBoard>());
    EXPECT_EQ(Steps(from), c.steps);
    // The caption keeps the collected amount once the multiplied reward is taken.
    MarkerAt(380);
    // At 380 the multiplier is 2, so a caption that still followed the marker would turn $6K into
    // $3K. The CollectX2 row stood at 380 already and can't show the difference.
    if (std::string(c.button) == "Collect") {
        EXPECT_EQ(TextOf(WinPanel()._tmpWinBonus), c.caption);
    }
}

// In the saturating row max / 2 is 1073741823, and four times that is 4294967292, too much for 32
// bits, so the payment stops at 2147483647. With the first 100 gems the balance is 2147483747,
// which needs a wider type than the reward. The steps are compared in order and end with the click
// sound.
INSTANTIATE_TEST_SUITE_P(
    Choices, Rewards,
    ::testing::Values(RewardCase{"CollectX4",
                                 "Collect",
                                 1500,
                                 0,
                                 "$6K",
                                 6000,
                                 {"money:6100", "show:PanelLeaderBoard", "sfx:SFX_LeadberBoard",
                                  "sfx:SFX_VideoReward", "analytics:watch_get_bonus_coin", "sfx:SFX_Click"}},
                      RewardCase{"CollectX3",
                                 "Collect",
                                 1500,
                                 160,
                                 "$4.5K",
                                 4500,
                                 {"money:4600", "show:PanelLeaderBoard", "sfx:SFX_LeadberBoard",
                                  "sfx:SFX_VideoReward", "analytics:watch_get_bonus_coin", "sfx:SFX_Click"}},
                      RewardCase{"CollectX2",
                                 "Collect",
                                 40,
                                 380,
                                 "$80",
                                 80,
                                 {"money:180", "show:PanelLeaderBoard", "sfx:SFX_LeadberBoard",
                                  "sfx:SFX_VideoReward", "analytics:watch_get_bonus_coin", "sfx:SFX_Click"}},
                      RewardCase{
                          "NoThanksPaysThePlainAmount",
                          "NoThanks",
                          1500,
                          0,
                          "$6K",
                          1500,
                          {"money:1600", "show:PanelLeaderBoard", "sfx:SFX_LeadberBoard", "sfx:SFX_Click"}},
                      RewardCase{"TheProductSaturates",
                                 "Collect",
                                 std::numeric_limits<int32_t>::max() / 2,
                                 0,
                                 "$2.1B",
                                 std::numeric_limits<int32_t>::max(),
                                 {"money:2147483747", "show:PanelLeaderBoard", "sfx:SFX_LeadberBoard",
                                  "sfx:SFX_VideoReward", "analytics:watch_get_bonus_coin", "sfx:SFX_Click"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Brackets the delay from both sides: the button is hidden 0.1 s before its end and visible 0.1 s
// after it.
TEST_F(WinScreens, NoThanksStaysHiddenForTheFirstTwoSeconds) {
    Lobby();
    Win({}, 500);
    EXPECT_FALSE(Visible(WinPanel(), "NoThanks"));
    EXPECT_FALSE(Press(WinPanel(), "NoThanks"));
    RunFor(PanelGameWin::kNoThanksDelay - 0.1f);
    EXPECT_FALSE(Visible(WinPanel(), "NoThanks"));
    RunFor(0.2f);
    EXPECT_TRUE(Visible(WinPanel(), "NoThanks"));
    EXPECT_EQ(GameMaster::MONEY(), 0) << "nothing is paid before a choice";
}

// ---------------------------------------------------------------------------------------------
// The win screen of a bonus level and the step after either screen.

TEST_F(WinScreens, ABonusWinPaysTheArrowsValueStopsTheWheelAndLoadsTheNextLevel) {
    Lobby(R"({"Level":4})");
    Win({}, 300);
    auto& bonus = Panel<PanelGameWinBonus>();
    EXPECT_EQ(TextOf(bonus._tmpMoneyBonus), "+300");
    EXPECT_EQ(TextOf(bonus._tmpNoThanks), "TAKE $300");
    // The sector worth 5 passes under the arrow.
    for (ItemWheelBonus* item : bonus.GetComponentsInChildren<ItemWheelBonus>(true))
        if (item->Value() == 5) bonus._arrowWheelBonus->OnTriggerEnter2D(*item->GetComponent<Collider2D>());
    // The trigger was called by hand, so the test needn't wait for the wheel; one frame is enough
    // for the caption to take up the value.
    RunFrames(1);
    EXPECT_EQ(TextOf(bonus._tmpWinBonus), "$1.5K");
    ASSERT_TRUE(Press(bonus, "Collect"));
    EXPECT_EQ(GameMaster::MONEY(), 1500);
    EXPECT_FALSE(bonus._wheelRotate->enabled());
    EXPECT_FALSE(Shown<PanelBestDeal>()) << "LEVEL 5 is no fourth level";
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(GameMaster::LEVEL(), 5);
}

// Here the wheel has to bring the sectors to the arrow by turning. The set holds each value once,
// so an arrow stuck on one sector could not reach a size of four.
TEST_F(WinScreens, TheBonusWheelTurnsAndItsArrowReadsTheSectorsPassing) {
    Lobby(R"({"Level":4})");
    Win({}, 10);
    auto& bonus = Panel<PanelGameWinBonus>();
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) {
        RunFrames(1);
        seen.insert(bonus._arrowWheelBonus->CurrentValue());
    }
    EXPECT_GE(seen.size(), 4u) << "the arrow reads several sector values in 5 s of turning";
}

struct NextCase {
    const char* name;
    int levelBefore;  ///< LEVEL of the level won
    bool everySkinOwned;
    bool bestDeal;
};

class AfterTheLeaderBoard : public WinScreens, public ::testing::WithParamInterface<NextCase> {};

TEST_P(AfterTheLeaderBoard, EveryFourthLevelOffersTheBestDealWhileASkinIsLeft) {
    const NextCase& c = GetParam();
    // The fragment opens with a comma because it follows the level number, as in
    // {"Level":7,"SkinDatas":[...]}. With all ten entries true no skin is left to offer.
    std::string owned =
        c.everySkinOwned ? R"(,"SkinDatas":[true,true,true,true,true,true,true,true,true,true])" : "";
    Lobby(R"({"Level":)" + std::to_string(c.levelBefore) + owned + "}");
    Win({}, 100);
    RunFor(PanelGameWin::kNoThanksDelay + 0.1f);
    ASSERT_TRUE(Press(WinPanel(), "NoThanks"));
    ASSERT_TRUE(Press(Panel<PanelLeaderBoard>(), "Next"));
    RunFrames(2);
    EXPECT_EQ(Shown<PanelBestDeal>(), c.bestDeal);
    // With an offer on screen the test ends here. Otherwise LEVEL must have grown by one after the
    // reload, so that the same level is not played again.
    if (!c.bestDeal) {
        ASSERT_TRUE(RunUntilReady());
        EXPECT_EQ(GameMaster::LEVEL(), c.levelBefore + 1);
    }
}

// What counts is the number of the level won, levelBefore + 1: 8 is a multiple of four, 9 and 2
// are not. A new row needs a LEVEL whose win opens the normal panel, since NoThanks is pressed
// there; LEVEL 4, for one, opens the bonus panel.
INSTANTIATE_TEST_SUITE_P(Levels, AfterTheLeaderBoard,
                         ::testing::Values(NextCase{"Level8Offers", 7, false, true},
                                           NextCase{"Level9Reloads", 8, false, false},
                                           NextCase{"Level2Reloads", 1, false, false},
                                           NextCase{"Level8WithEverySkinOwnedReloads", 7, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
