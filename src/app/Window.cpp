#include "app/Window.h"

#include "platform/core/Engine.h"
#include "platform/gui/ImGuiModule.h"
#include "platform/input/InputModule.h"
#include "platform/input/TapedClock.h"
#include "platform/render/Display.h"
#include "platform/input/Input.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIInputRouter.h"
#include "platform/ui/UIOverlay.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

// Closes the display after main's engine is gone, so components free GPU copies first.
struct DisplayCloser {
    ~DisplayCloser() { Display::Close(); }
} g_closer;

}  // namespace

bool OpenWindow(const Options& o, std::string& error) {
    DisplayMode mode = o.headless ? DisplayMode::Headless : o.offscreen ? DisplayMode::Offscreen : DisplayMode::Window;
    return Display::Open(mode, o.width, o.height, error);
}

std::unique_ptr<FrameClock> MakeFrameClock(const Options& o) {
    if (o.headless || o.offscreen) return std::make_unique<TapedClock>(std::make_unique<SimulatedClock>(), true);
    return std::make_unique<TapedClock>(std::make_unique<RealClock>(), false);
}

void AttachRendering(Engine& engine) {
    engine.GetModule<InputModule>();
    engine.GetModule<RenderModule>();
    engine.GetModule<UIOverlay>();
    engine.GetModule<UIInputRouter>();
    // Over the interface: its screen pass comes after the overlay the interface fills.
    engine.GetModule<ImGuiModule>();
    UtilGame::touchHooks.touchCount = [] { return Input::touchCount(); };
    UtilGame::touchHooks.fingerId = [](int index) { return Input::GetTouch(index).fingerId; };
    UtilGame::touchHooks.isOverUI = [](int fingerId) { return UIEventSystem::I().IsPointerOverGameObject(fingerId); };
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
