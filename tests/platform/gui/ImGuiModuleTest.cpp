// The GUI module runs an ImGui frame only while some pass has something to show.
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/gui/GUI.h"
#include "platform/gui/ImGuiModule.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class ImGuiModuleTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        gui = &engine->GetModule<ImGuiModule>();
        ASSERT_TRUE(gui->StartWindowless({540, 960}));
    }
    int ImGuiFrames() { return ImGui::GetFrameCount(); }
    ImGuiModule* gui = nullptr;
};

TEST_F(ImGuiModuleTest, NoFrameRunsWhileEveryPassIsInactive) {
    bool shown = false;
    int calls = 0;
    gui->AddGuiPass(
        [&] {
            ++calls;
            GUI::Button({10, 10, 200, 100}, "Reload");
        },
        [&] { return shown; });
    gui->RunFrame();
    const int frames = ImGuiFrames();
    gui->RunFrame();
    EXPECT_TRUE(gui->idle());
    EXPECT_EQ(ImGuiFrames(), frames);
    EXPECT_EQ(calls, 0);

    shown = true;
    gui->layer().SetWindowlessMouse({50, 50}, false);
    gui->RunFrame();
    gui->RunFrame();
    EXPECT_FALSE(gui->idle());
    EXPECT_EQ(calls, 2);
    EXPECT_GT(ImGuiFrames(), frames);
    // The button is on the screen (origin bottom-left for the game's pointer)...
    EXPECT_TRUE(gui->ClaimsPointer({50, 960 - 50}));

    // ...and once its pass goes quiet it no longer takes the game's touches.
    shown = false;
    gui->RunFrame();
    EXPECT_TRUE(gui->idle());
    EXPECT_FALSE(gui->ClaimsPointer({50, 960 - 50}));
}

TEST_F(ImGuiModuleTest, APassWithoutATestAlwaysGetsItsFrame) {
    int calls = 0;
    gui->AddGuiPass([&] { ++calls; });
    gui->AddGuiPass([] {}, [] { return false; });
    gui->RunFrame();
    gui->RunFrame();
    EXPECT_FALSE(gui->idle());
    EXPECT_EQ(calls, 2);
}

// On a GL display ImGui (its context, its fonts) is started only by the first frame with something
// to show: a run that never shows an ImGui screen never pays for it.
class ImGuiOnDisplayTest : public test::EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!Display::Open(DisplayMode::Offscreen, 180, 320, error)) GTEST_SKIP() << error;
        EngineFixture::SetUp();
    }
    void TearDown() override {
        if (engine) EngineFixture::TearDown();
        Display::Close();
    }
};

TEST_F(ImGuiOnDisplayTest, ImGuiStartsWithTheFirstFrameThatHasSomethingToShow) {
    engine->GetModule<RenderModule>();
    ImGuiModule& module = engine->GetModule<ImGuiModule>();
    bool shown = false;
    int calls = 0;
    module.AddGuiPass([&] { ++calls; }, [&] { return shown; });
    RunFrames(2);
    EXPECT_FALSE(module.running());
    EXPECT_FALSE(module.ClaimsPointer({10, 10}));
    shown = true;
    RunFrames(2);
    EXPECT_TRUE(module.running());
    EXPECT_FALSE(module.idle());
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace rd
