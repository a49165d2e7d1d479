// Window and app events from SDL reach the game as focus: losing focus, minimising, hiding and
// the phone's background all mean the player is away; focus, restore and foreground bring them back.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/input/InputModule.h"
#include "platform/render/Display.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

struct WindowEvent {
    const char* name;
    Uint32 type;        ///< an SDL event type
    Uint8 windowEvent;  ///< for SDL_WINDOWEVENT
    bool focusedAfter;
    // Opposite of focusedAfter in every row, so each event has to flip the state and a handler
    // that ignores it can't pass.
    bool startFocused;
};

void PrintTo(const WindowEvent& w, std::ostream* os) {
    *os << w.name;
}

class WindowEventsTest : public test::EngineFixture, public ::testing::WithParamInterface<WindowEvent> {
protected:
    void SetUp() override {
        std::string error;
        // The display opens before the engine fixture starts. GTEST_SKIP returns from SetUp at
        // once, so on a machine that can't open one the engine is never set up and the test body
        // doesn't run.
        if (!Display::Open(DisplayMode::Offscreen, 180, 320, error)) GTEST_SKIP() << error;
        EngineFixture::SetUp();
        engine->GetModule<InputModule>();
    }
    void TearDown() override {
        Application::SetFocused(true);
        // TearDown runs after a skipped SetUp too, and then there is no engine to take down.
        if (engine) EngineFixture::TearDown();
        Display::Close();
    }
};

TEST_P(WindowEventsTest, SetsWhetherThePlayerIsWithTheGame) {
    const WindowEvent& w = GetParam();
    // Set before subscribing, so putting the start state in place isn't counted as a change.
    Application::SetFocused(w.startFocused);
    int changes = 0;
    int owner = 0;
    Application::focusChanged.Subscribe(&owner, [&](bool) { ++changes; });
    SDL_Event e{};
    e.type = w.type;
    if (w.type == SDL_WINDOWEVENT) {
        e.window.event = w.windowEvent;
        // Window events name the window they belong to; the two app events have none and go out
        // with only their type.
        e.window.windowID = SDL_GetWindowID(Display::sdlWindow());
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    RunFrames(1);
    // The handler refers to locals of this test, so it must be gone before TearDown sets the focus
    // again.
    Application::focusChanged.Unsubscribe(&owner);
    EXPECT_EQ(Application::isFocused(), w.focusedAfter);
    // Exactly one notification: none would mean the event was missed, two that a single change was
    // announced twice.
    EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, WindowEventsTest,
    ::testing::Values(WindowEvent{"FocusLost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false, true},
                      WindowEvent{"Minimized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, false, true},
                      WindowEvent{"Hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, false, true},
                      WindowEvent{"WillEnterBackground", SDL_APP_WILLENTERBACKGROUND, 0, false, true},
                      WindowEvent{"FocusGained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true, false},
                      WindowEvent{"Restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true, false},
                      WindowEvent{"DidEnterForeground", SDL_APP_DIDENTERFOREGROUND, 0, true, false}),
    [](const ::testing::TestParamInfo<WindowEvent>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
