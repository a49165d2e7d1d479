// The real screens in the running game: what the home widgets show for a saved level, the
// sound switches of the settings panel (taps through the event system, the save file and the
// channels), and buttons that cannot be used.
#include <gtest/gtest.h>

#include "base/BoolEventChannelSO.h"
#include "meta/PanelDailyReward.h"
#include "persistence/DataManager.h"
#include "persistence/SaveData.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIModule.h"
#include "scenes/builders/SceneBuilders.h"
#include "support/GameFixture.h"
#include "ui/PanelHome.h"
#include "ui/PanelSetting.h"
#include "ui/ToogleSoundGameObject.h"
#include "ui/ToogleSoundSide.h"
#include "ui/ToogleSoundSprite.h"
#include "ui/UILevelBoard.h"
#include "ui/UILevelProgress.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

class ScreenFlowTest : public test::GameFixture {
protected:
    // The true includes inactive children, so widgets are found on a panel that is switched off.
    template <class T>
    T* Find(PanelBase& panel) {
        return panel.gameObject().GetComponentInChildren<T>(true);
    }
    /// A tap (down and up) at the centre of the rectangle.
    void Tap(const RectTransform& rt) {
        // The rectangle only supplies the point. Whatever lies on top there gets the tap, so a
        // covered button is not reached.
        Vector2 p = RectTransformUtility::ScreenRect(rt).center();
        UIEventSystem::I().HandlePointer(0, PointerPhase::Began, p);
        UIEventSystem::I().HandlePointer(0, PointerPhase::Ended, p);
    }
    SaveData& Record() { return DataManager::I()->SaveData(); }
    // Counts from the start of the trace, so tests take a number before the action and compare
    // with it.
    int Clicks() {
        int n = 0;
        for (const auto& line : Trace())
            if (line["ev"] == "sfx" && line["sound"] == "SFX_Click") ++n;
        return n;
    }
    PanelSetting& OpenSettings() {
        UIManager::I()->Show<PanelSetting>();
        // Lets the show animation end, so that taps aimed at the widgets' rectangles land where
        // the widgets stay.
        RunFor(0.6f);
        return *UIManager::I()->GetPanel<PanelSetting>();
    }
};

// The saved level counts from zero and the board from one; index is the place in the strip, from 0
// to 4.
struct StripCase {
    int level;
    const char* board;
    int index;
    const char* startIcon;
    const char* endIcon;
};

class LevelStripTest : public ScreenFlowTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(LevelStripTest, TheBoardCountsFromOneAndTheStripMarksTheLevelsOfTheGroup) {
    const StripCase& c = GetParam();
    // Must be written before StartUp, which loads it. Level 7 gives {"Level":7}.
    WriteSave(R"({"Level":)" + std::to_string(c.level) + "}");
    StartUp();
    RunFrames(2);
    PanelHome& home = *UIManager::I()->GetPanel<PanelHome>();
    EXPECT_EQ(Find<UILevelBoard>(home)->_tmp->text(), c.board);
    UILevelProgress* strip = Find<UILevelProgress>(home);
    ASSERT_EQ(strip->_allProgressItems.size(), 5u);
    EXPECT_FLOAT_EQ(strip->_fill->fillAmount(), strip->_fillConfigs[size_t(c.index)]);
    // At index 2, items 0 and 1 show Pass, item 2 shows Current and items 3 and 4 show neither.
    // Only the current item has its own image switched off.
    for (int i = 0; i < 5; ++i) {
        Transform& item = strip->_allProgressItems[size_t(i)]->transform();
        EXPECT_EQ(item.Find("Current")->gameObject().activeSelf(), i == c.index) << i;
        EXPECT_EQ(item.Find("Pass")->gameObject().activeSelf(), i < c.index) << i;
        EXPECT_EQ(item.gameObject().GetComponent<Image>()->enabled(), i != c.index) << i;
    }
    // The cases fit groups of five levels: level 7 is place 2 of group 1, with group 2 at the far
    // end. Level 17 is place 2 of group 3, and the next group wraps to 0.
    EXPECT_EQ(strip->_currentLevelImg->sprite->name, c.startIcon);
    EXPECT_EQ(strip->_nextLevelImg->sprite->name, c.endIcon);
}

// Four groups in the catalogue: the group after level 17's (level 22) wraps round to the first.
INSTANTIATE_TEST_SUITE_P(Levels, LevelStripTest,
                         ::testing::Values(StripCase{0, "LEVEL 1", 0, "group0_next", "group1_current"},
                                           StripCase{7, "LEVEL 8", 2, "group1_next", "group2_current"},
                                           StripCase{17, "LEVEL 18", 2, "group3_next", "group0_current"}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.level); });

// The handler is called through a member pointer rather than by a tap, so nothing lying over the
// button can get in the way.
struct HomeButtonCase {
    const char* panel;
    void (PanelHome::*onClick)();
    bool shownAtStart;  ///< a new player's lobby shows it, so start-up lays it out
};

class HomeButtonTest : public ScreenFlowTest, public ::testing::WithParamInterface<HomeButtonCase> {};

TEST_P(HomeButtonTest, EachHomeButtonOpensItsPanelWithOneClick) {
    StartUp();
    RunFrames(2);
    UIManager& ui = *UIManager::I();
    ui.Hide<PanelDailyReward>();  // a new player finds it open
    RunFor(1.0f);
    // Looked up by name because that does not build the panel. GetPanel would, and the check of
    // built() below would then say nothing.
    PanelBase* panel = ui.PanelByName(GetParam().panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->built(), GetParam().shownAtStart) << "laid out only once needed";
    // Taken after start-up, so that only the click of the handler is counted.
    int clicks = Clicks();
    (ui.GetPanel<PanelHome>()->*GetParam().onClick)();
    RunFor(0.6f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->built());
    EXPECT_NE(Find<Button>(*panel), nullptr) << "the widgets are there once shown";
    EXPECT_EQ(Clicks(), clicks + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Home, HomeButtonTest,
    ::testing::Values(HomeButtonCase{"PanelShop", &PanelHome::Shop_OnClick, false},
                      HomeButtonCase{"PanelSetting", &PanelHome::Setting_OnClick, false},
                      HomeButtonCase{"PanelSpin", &PanelHome::Spin_OnClick, false},
                      HomeButtonCase{"PanelDailyReward", &PanelHome::Daily_OnClick, true}),
    [](const ::testing::TestParamInfo<HomeButtonCase>& info) { return std::string(info.param.panel); });

TEST_F(ScreenFlowTest, TheSlidingMusicSwitchRaisesBeforeItSavesAndPlaysNoClick) {
    StartUp();
    PanelSetting& settings = OpenSettings();
    auto* side = Find<ToogleSoundSide>(settings);
    std::vector<std::pair<bool, std::string>> raises;  // value, save file at the raise
    // Reading the file inside the handler shows which came first, the raise or the save.
    Assets::Get<BoolEventChannelSO>(SceneBuilders::kMusicChannel)
        ->OnEventRaised.Subscribe(this, [&](bool on) { raises.emplace_back(on, ReadFile("save.chop")); });
    int clicks = Clicks();
    Tap(*side->gameObject().rectTransform<RectTransform>());
    EXPECT_FALSE(Record().IsMusic);
    RunFor(0.2f);
    Tap(*side->gameObject().rectTransform<RectTransform>());
    EXPECT_TRUE(Record().IsMusic);
    ASSERT_EQ(raises.size(), 2u);
    EXPECT_FALSE(raises[0].first);
    EXPECT_TRUE(raises[1].first);
    // At each raise the file still holds the value before the tap.
    EXPECT_NE(raises[0].second.find(R"("IsMusic":true)"), std::string::npos);
    EXPECT_NE(raises[1].second.find(R"("IsMusic":false)"), std::string::npos);
    // The save does follow the raise: once the second tap is over, the file has the new value.
    EXPECT_NE(ReadFile("save.chop").find(R"("IsMusic":true)"), std::string::npos);
    EXPECT_EQ(Clicks(), clicks);
}

TEST_F(ScreenFlowTest, ASecondSlideStartsWhereTheKnobStandsAndEndsAtTheNewTarget) {
    StartUp();
    PanelSetting& settings = OpenSettings();
    auto* side = Find<ToogleSoundSide>(settings);
    RectTransform& knob = *side->_scrollRect;
    // The switch starts on, and the off position lies _deltaScroll to the left of it.
    float on = side->_initPos.x, off = on - side->_deltaScroll;
    side->ClickMe();
    // Stops part of the way, which the two checks below make sure of; otherwise the second slide
    // would start from an end.
    RunFor(0.2f);
    float mid = knob.anchoredPosition().x;
    EXPECT_LT(mid, on);
    EXPECT_GT(mid, off);
    side->ClickMe();
    RunFrames(1);
    // One frame may move the knob by up to a tenth of its travel. A slide that began again from
    // the off end would miss this unless the knob were already close to it.
    EXPECT_NEAR(knob.anchoredPosition().x, mid, std::abs(on - off) * 0.1f);  // no jump
    RunFor(0.55f);
    EXPECT_FLOAT_EQ(knob.anchoredPosition().x, on);
}

TEST_F(ScreenFlowTest, TheSoundSwitchSavesBeforeItRaisesAndClicksLast) {
    StartUp();
    PanelSetting& settings = OpenSettings();
    auto* sprite = Find<ToogleSoundSprite>(settings);
    std::string atRaise;
    // Stays -1 if the channel is never raised, and the comparison below then fails.
    int clicksAtRaise = -1;
    // The order is the reverse of the music switch: at the raise the file already holds the new
    // value and the click has not been played yet.
    Assets::Get<BoolEventChannelSO>(SceneBuilders::kSoundChannel)->OnEventRaised.Subscribe(this, [&](bool) {
        atRaise = ReadFile("save.chop");
        clicksAtRaise = Clicks();
    });
    int clicks = Clicks();
    Tap(*sprite->gameObject().rectTransform<RectTransform>());
    EXPECT_FALSE(Record().IsSound);
    EXPECT_EQ(sprite->_img->sprite, sprite->_spriteOnOff[1]);
    EXPECT_NE(atRaise.find(R"("IsSound":false)"), std::string::npos);
    EXPECT_EQ(clicksAtRaise, clicks);
    // The click is recorded even though this tap has just turned the sound off.
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(ScreenFlowTest, ASwitchWithoutAChannelStillFlipsDrawsAndSaves) {
    StartUp();
    PanelSetting& settings = OpenSettings();
    auto* objects = Find<ToogleSoundGameObject>(settings);
    // The test is about a switch with no channel, so it stops here if the scene ever gives this
    // one a channel.
    ASSERT_EQ(objects->_boolEventChannelSO, nullptr);
    EXPECT_TRUE(objects->_objectOnOff[0]->activeSelf());
    Tap(*objects->gameObject().rectTransform<RectTransform>());
    EXPECT_FALSE(Record().IsHapic);
    EXPECT_FALSE(objects->_objectOnOff[0]->activeSelf());
    EXPECT_TRUE(objects->_objectOnOff[1]->activeSelf());
    // The key is spelled this way in the save file and has to match it exactly.
    EXPECT_NE(ReadFile("save.chop").find(R"("IsHapic":false)"), std::string::npos);
}

TEST_F(ScreenFlowTest, AButtonThatCannotBeUsedIgnoresTapsAndDrawsDisabled) {
    StartUp();
    PanelSetting& settings = OpenSettings();
    auto* side = Find<ToogleSoundSide>(settings);
    Button* button = side->gameObject().GetComponent<Button>();
    button->SetInteractable(false);
    Tap(*side->gameObject().rectTransform<RectTransform>());
    EXPECT_TRUE(Record().IsMusic);
    EXPECT_EQ(button->StateColor(), button->disabledColor);
    // The same tap now works, which shows that the first one was aimed at the right place and was
    // refused.
    button->SetInteractable(true);
    Tap(*side->gameObject().rectTransform<RectTransform>());
    EXPECT_FALSE(Record().IsMusic);
}

TEST_F(ScreenFlowTest, TheHomeButtonsReachTheirPanelsOnlyWhenNothingCoversThem) {
    StartUp();
    RunFor(0.6f);
    PanelHome& home = *UIManager::I()->GetPanel<PanelHome>();
    RectTransform& shop =
        *home.transform().Find("Top")->Find("Shop")->gameObject().rectTransform<RectTransform>();
    // A fresh save shows the daily reward over the home: its backdrop takes the tap.
    Tap(shop);
    RunFrames(1);
    std::vector<std::string> before = TraceSummary();
    EXPECT_EQ(std::count(before.begin(), before.end(), "panel_show:PanelShop"), 0);
    UIManager::I()->Hide<PanelDailyReward>();
    // Gives the backdrop time to go; until then it would take this tap as well.
    RunFor(0.3f);
    Tap(shop);
    RunFrames(1);
    std::vector<std::string> summary = TraceSummary();
    // Counted over the whole trace, so exactly 1 also shows that the covered tap was dropped and
    // not kept for later.
    EXPECT_EQ(std::count(summary.begin(), summary.end(), "panel_show:PanelShop"), 1);
}

}  // namespace
}  // namespace rd
