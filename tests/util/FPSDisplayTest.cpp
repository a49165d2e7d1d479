/*
 * Exercises the frame-rate overlay inside a running engine, one frame at a time. The tests make
 * the component through the fixture, step frames so that it starts and updates, then read its
 * fields or call DebugText directly. Two fields tie the cases together: m_deltaTime feeds the
 * text, and m_showDebug gates both the smoothing and the reload button. Time scale and input
 * outlive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"
#include "support/GuiDriver.h"
#include "util/FPSDisplay.h"

namespace rd {
namespace {

class FPSDisplayTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The expected sizes follow from this screen: 28.8 is 3% of the height 960, and 81 is 15%
        // of the width 540.
        Screen::SetSize(540, 960);
        engine->GetModule<InputModule>();
    }
    void TearDown() override {
        // The paused case sets the scale to 0, which would otherwise carry over into the next
        // test.
        Time::SetTimeScale(1);
        Input::Reset();
        EngineFixture::TearDown();
    }
    FPSDisplay* Make(bool showDebug) {
        auto* fps = GameObject::Create("FPSDisplay")->AddComponent<FPSDisplay>();
        fps->m_showDebug = showDebug;
        return fps;
    }
};

TEST_F(FPSDisplayTest, FrameTimeIsSmoothedTowardTheRealFrameTimeByATenthAFrame) {
    FPSDisplay* fps = Make(true);
    RunFrames(1);
    const float frame = Time::unscaledDeltaTime();
    ASSERT_GT(frame, 0.0f);
    // The model starts from the component's own value, so how the first frame was handled does not
    // matter. Each step closes a tenth of the gap: from 0 with a frame of 0.02 the values run
    // 0.002, 0.0038 and so on.
    float expected = fps->m_deltaTime;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        expected += (frame - expected) * 0.1f;
        ASSERT_FLOAT_EQ(fps->m_deltaTime, expected) << "frame " << i;
    }
    RunFrames(300);
    EXPECT_NEAR(fps->m_deltaTime, frame, 1e-6f);
}

struct HoldCase {
    bool showDebug;
    float timeScale;
};

class FPSDisplayHoldTest : public FPSDisplayTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(FPSDisplayHoldTest, SmoothingStopsWhenHiddenOrPaused) {
    FPSDisplay* fps = Make(GetParam().showDebug);
    // Far from a real frame time, so even one smoothing step would show: a frame of 0.02 would
    // give 0.452.
    fps->m_deltaTime = 0.5f;
    Time::SetTimeScale(GetParam().timeScale);
    RunFrames(10);
    EXPECT_EQ(fps->m_deltaTime, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FPSDisplayHoldTest,
                         ::testing::Values(HoldCase{false, 1.0f}, HoldCase{true, 0.0f}),
                         [](const auto& info) {
                             return std::string(info.param.showDebug ? "Shown" : "Hidden") +
                                    (info.param.timeScale == 0 ? "Paused" : "Running");
                         });

TEST_F(FPSDisplayTest, F3SwitchesTheOverlayOnAndOff) {
    FPSDisplay* fps = Make(false);
    RunFrames(1);
    for (bool expected : {true, false}) {
        Input::InjectKey(Key::F3, true);
        RunFrames(1);
        // The release gets a frame of its own, so the second pass is a new press and not a held
        // key.
        Input::InjectKey(Key::F3, false);
        RunFrames(1);
        EXPECT_EQ(fps->m_showDebug, expected);
    }
}

TEST_F(FPSDisplayTest, TheTextListsTheEnabledLinesInOrder) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->rect = {0, 0, 0.5f, 1};
    FPSDisplay* fps = Make(false);
    RunFrames(1);
    // 1 / 0.02 gives the 50 fps, and 0.02 s is the 20 ms.
    fps->m_deltaTime = 0.02f;
    EXPECT_EQ(fps->DebugText(), "50.0fps\n20.0ms\n");
    fps->m_showQuality = fps->m_showCameraSize = fps->m_showScreenSize = fps->m_showResolutionSize = true;
    EXPECT_EQ(fps->DebugText(),
              "50.0fps\n20.0ms\nquality Medium\ncamera\t= (270 x 960)\nscreen\t= (540 x 960)\n"
              "resolution \t= (540 x 960 @ 60Hz)\n");
}

TEST_F(FPSDisplayTest, BeforeAnyFrameIsMeasuredTheRateReadsZeroNotInfinity) {
    FPSDisplay* fps = Make(false);
    RunFrames(1);
    EXPECT_EQ(fps->DebugText(), "0.0fps\n0.0ms\n");
}

TEST_F(FPSDisplayTest, TheLabelAndReloadButtonSitAlongTheTopOfTheScreen) {
    FPSDisplay* fps = Make(true);
    RunFrames(1);
    EXPECT_EQ(fps->m_rect.width, 540.0f);
    EXPECT_FLOAT_EQ(fps->m_rect.height, 28.8f);
    EXPECT_FLOAT_EQ(fps->m_rect1.width, 81.0f);
    EXPECT_EQ(fps->m_style.fontSize, 28);
    EXPECT_EQ(fps->m_style.alignment, TextAnchor::UpperRight);
    EXPECT_EQ(fps->m_style.fontStyle, FontStyle::Bold);
}

TEST_F(FPSDisplayTest, ClickingReloadLoadsTheFirstSceneAndTheGameNeverSeesThatTap) {
    int loads = 0;
    SceneManager::Register(
        "FirstScene", [&](Scene&) { ++loads; }, 0);
    test::GuiDriver gui(*engine);
    FPSDisplay* fps = Make(true);
    gui.Frame();
    gui.Frame();
    const Vector2 onReload{20, 10};  // top-left, inside m_rect1
    // GUI points count y down from the top while pointer positions count it up from the bottom, so
    // y 10 becomes 950.
    EXPECT_TRUE(gui.gui().ClaimsPointer({onReload.x, 960 - onReload.y}));
    EXPECT_FALSE(gui.gui().ClaimsPointer({270, 480})) << "the label lets taps through";

    // The press goes to the game's input as well as to the GUI, so a touch count of 0 shows that
    // the button took it.
    Input::InjectPointer(PointerEventType::Down, onReload.x, 960 - onReload.y);
    gui.Click(onReload);
    EXPECT_EQ(Input::touchCount(), 0);
    gui.Frame();
    EXPECT_EQ(loads, 1);

    fps->m_showDebug = false;
    gui.Frame();
    gui.Click(onReload);
    gui.Frame();
    EXPECT_EQ(loads, 1) << "hidden, there is no button";
}

}  // namespace
}  // namespace rd
