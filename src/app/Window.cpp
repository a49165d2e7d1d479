#include "app/Window.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/gui/ImGuiModule.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/TapedClock.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIInputRouter.h"
#include "platform/ui/UIOverlay.h"
#include "ui/art/AppIcon.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

constexpr const char* kWindowX = "WindowX";
constexpr const char* kWindowY = "WindowY";
constexpr const char* kWindowWidth = "WindowWidth";
constexpr const char* kWindowHeight = "WindowHeight";

// Closes the display after main's engine is gone, so components free GPU copies first.
struct DisplayCloser {
    ~DisplayCloser() { Display::Close(); }
} g_closer;

}  // namespace

bool OpenWindow(const Options& o, std::string& error) {
    DisplayMode mode = o.headless    ? DisplayMode::Headless
                       : o.offscreen ? DisplayMode::Offscreen
                                     : DisplayMode::Window;
    // Nothing is shown headless: the game's pictures are laid out by size, never painted.
    SpritePaint::Painter::SetPainting(mode != DisplayMode::Headless);
    if (!Display::Open(mode, o.width, o.height, error)) return false;
    if (mode != DisplayMode::Window) return true;
    constexpr int kIconSize = 64;
    Display::SetIcon(art::AppIconPixels(kIconSize), kIconSize);
    // Where the player left the window, unless the command line asks for a size.
    if (!o.sizeGiven && PlayerPrefs::HasKey(kWindowWidth))
        Display::SetPlacement(PlayerPrefs::GetInt(kWindowX), PlayerPrefs::GetInt(kWindowY),
                              PlayerPrefs::GetInt(kWindowWidth), PlayerPrefs::GetInt(kWindowHeight));
    return true;
}

std::unique_ptr<FrameClock> MakeFrameClock(const Options& o) {
    if (o.headless || o.offscreen)
        return std::make_unique<TapedClock>(std::make_unique<SimulatedClock>(), true);
    return std::make_unique<TapedClock>(std::make_unique<RealClock>(Display::vsync()), false);
}

void AttachRendering(Engine& engine) {
    engine.GetModule<InputModule>();
    engine.GetModule<RenderModule>();
    engine.GetModule<UIOverlay>();
    engine.GetModule<UIInputRouter>();
    // Over the interface: its screen pass comes after the overlay the interface fills.
    engine.GetModule<ImGuiModule>();
    if (Display::mode() == DisplayMode::Window) {
        // Away from the player the game is paused; a few frames a second keep the window answering
        // without spending a core on a picture nobody sees.
        engine.AddSystem(EnginePhase::Input, [] {
            if (!Application::isFocused()) std::this_thread::sleep_for(std::chrono::milliseconds(90));
        });
        // The preferences follow the window as it is moved and sized; they are saved with the rest.
        engine.AddSystem(EnginePhase::Input, [] {
            static int last[4] = {};
            int now[4];
            if (!Display::GetPlacement(now[0], now[1], now[2], now[3]) || std::equal(now, now + 4, last))
                return;
            std::copy(now, now + 4, last);
            PlayerPrefs::SetInt(kWindowX, now[0]);
            PlayerPrefs::SetInt(kWindowY, now[1]);
            PlayerPrefs::SetInt(kWindowWidth, now[2]);
            PlayerPrefs::SetInt(kWindowHeight, now[3]);
        });
    }
    UtilGame::touchHooks.touchCount = [] { return Input::touchCount(); };
    UtilGame::touchHooks.fingerId = [](int index) { return Input::GetTouch(index).fingerId; };
    UtilGame::touchHooks.isOverUI = [](int fingerId) {
        return UIEventSystem::I().IsPointerOverGameObject(fingerId);
    };
}

bool FinishWindow(const Options& o, std::string& error) {
    if (o.screenshot.empty()) return true;
    RenderModule* render = RenderModule::Find();
    if (!render) {
        error = "option --screenshot: nothing was rendered";
        return false;
    }
    if (!render->SaveScreenshot(o.screenshot, error)) {
        error = "option --screenshot: " + error;
        return false;
    }
    return true;
}

}  // namespace rd
