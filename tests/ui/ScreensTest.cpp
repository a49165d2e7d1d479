// Builds the real Gameplay scene, shows every screen in turn and draws it with the software
// rasteriser. The pictures are kept as screens/<name>.png in the test's working folder for a
// look by eye; the checks make sure each screen builds from ui.json without a missing style key
// or picture, and puts something on the screen.
#include <filesystem>

#include "core/GameMaster.h"
#include "meta/PanelLeaderBoard.h"
#include "meta/UIItemRank.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UISoftwareRasterizer.h"
#include "scenes/LoadingScreenManager.h"
#include "support/GameFixture.h"
#include "ui/PanelInGame.h"
#include "ui/UIBoneStatus.h"
#include "ui/UIManager.h"
#include "ui/UIProgressBar.h"

namespace rd {
namespace {

const char* kPanels[] = {"PanelHome",        "PanelHomeBonus", "PanelInGame",       "PanelSetting",
                         "PanelPause",       "PanelGameWin",   "PanelGameWinBonus", "PanelSpin",
                         "PanelDailyReward", "PanelShop",      "PanelBestDeal",     "PanelLeaderBoard",
                         "PanelRateUs"};

class ScreensTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartUp();
        std::filesystem::create_directories("screens");
    }

    void HideAll() {
        for (const Ref<PanelBase>& p : UIManager::I()->_panelBases) p->gameObject().SetActive(false);
    }

    /// Shows one panel alone and lets its animation finish.
    void ShowOnly(const std::string& name) {
        HideAll();
        ASSERT_TRUE(UIManager::I()->ShowByName(name));
        RunFor(2.5f);  // past the delayed buttons
    }

    /// Draws the interface at w × h, writes the PNG and returns how many quads were drawn.
    size_t Snap(const std::string& name, int w = 540, int h = 960) {
        UIModule& ui = UIModule::I();
        ui.SetScreenSize({float(w), float(h)});
        ui.BuildDrawList();
        UIRasterImage image(w, h, Color::Hex(0x5BB8F0));
        image.Draw(ui.drawList());
        EXPECT_TRUE(image.WritePng("screens/" + name + ".png"));
        return ui.drawList().size();
    }
};

TEST_F(ScreensTest, EveryPanelDrawsFromTheStyleWithoutAMissingKeyOrPicture) {
    for (const char* name : kPanels) {
        ShowOnly(name);
        EXPECT_GT(Snap(name), 10u) << name;
    }
    ShowOnly("PanelHome");
    Snap("PanelHome_1080x2340", 1080, 2340);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 0);
}

TEST_F(ScreensTest, TheHudMidFallShowsLitBonesTheWarningMeterAndThePraise) {
    ShowOnly("PanelInGame");
    auto* hud = UIManager::I()->GetPanel<PanelInGame>();
    hud->UIBoneStatus()->BoneBreak(TypeBone::Skull);
    hud->UIBoneStatus()->BoneBreak(TypeBone::Leg_Left_2);
    hud->UIProgressBar()->UpdateProgress(0.85f);
    hud->UIProgressBar()->UpdateTextKm("45m");
    hud->UIProgressBar()->UpdateWarningColorFill();
    hud->ShowTextStatusBreak("GOOD! +50");
    hud->ShowUIXray(0.25f);
    RunFor(0.6f);
    Snap("PanelInGame_falling");
    Snap("PanelInGame_falling_1080x2340", 1080, 2340);
}

TEST_F(ScreensTest, TheLoadingScreenAndALeaderboardWithRowsDraw) {
    HideAll();
    auto* loading = FindObjectOfType<LoadingScreenManager>();
    ASSERT_NE(loading, nullptr);
    loading->loadingInterface->SetActive(true);
    RunFor(0.4f);
    EXPECT_GT(Snap("LoadingScreen"), 10u);
    loading->loadingInterface->SetActive(false);

    // Rows as the board lays them out (rivals above the player, the player, rivals below).
    ShowOnly("PanelLeaderBoard");
    auto* board = UIManager::I()->GetPanel<PanelLeaderBoard>();
    const char* names[] = {"Rowan", "Maya", "Leo", "Zoe", "Kai", "Ivy"};
    for (int i = 1; i <= 6; ++i) {
        GameObject* row = Instantiate(board->item, board->parent.get());
        row->rectTransform<RectTransform>()->SetAnchoredPosition({0, board->itemOffset * float(i)});
        auto* rank = row->GetComponent<UIItemRank>();
        rank->_tmpRank->SetText(std::to_string(994 - i));
        rank->_tmpName->SetText(names[i - 1]);
        rank->_tmpScore->SetText(std::to_string(7 + i));
        if (i <= 3) rank->_imgBG->sprite = rank->_spriteBGs[size_t(i - 1)];
    }
    for (int j = 1; j <= 4; ++j) {
        GameObject* row = Instantiate(board->item, board->parent_below.get());
        row->rectTransform<RectTransform>()->SetAnchoredPosition({0, -board->itemOffset * float(j)});
        row->GetComponent<UIItemRank>()->_tmpRank->SetText(std::to_string(993 + j));
    }
    board->itemPlayer->_tmpRank->SetText("993");
    board->itemPlayer->_tmpScore->SetText("7");
    Snap("PanelLeaderBoard_rows");
}

// The win titles pop in with an overshoot; at its widest the title must still be on screen.

struct TitleCase {
    const char* panel;
    int width, height;
};

class WinTitle : public ScreensTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(WinTitle, StaysInsideTheScreenThroughThePopIn) {
    const TitleCase& c = GetParam();
    UIModule::I().SetScreenSize({float(c.width), float(c.height)});
    HideAll();
    ASSERT_TRUE(UIManager::I()->ShowByName(c.panel));
    const RectTransform* title = nullptr;
    for (const Ref<PanelBase>& p : UIManager::I()->_panelBases)
        if (p->gameObject().name() == c.panel)
            if (Transform* t = p->transform().Find("Window/Banner")) title = dynamic_cast<RectTransform*>(t);
    ASSERT_NE(title, nullptr);
    float left = 1e9f, right = -1e9f, widest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        Rect r = RectTransformUtility::ScreenRect(*title);
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
        widest = std::max(widest, r.width);
    }
    EXPECT_GT(widest, c.width * 0.5f) << "the title shows at a readable size";
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(right, float(c.width));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WinTitle,
                         ::testing::Values(TitleCase{"PanelGameWin", 540, 960},
                                           TitleCase{"PanelGameWin", 1080, 2400},
                                           TitleCase{"PanelGameWinBonus", 540, 960},
                                           TitleCase{"PanelGameWinBonus", 1080, 2400}),
                         [](const auto& info) {
                             return std::string(info.param.panel) + "_" + std::to_string(info.param.width) +
                                    "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rd
