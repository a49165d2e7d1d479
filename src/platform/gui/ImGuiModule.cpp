/*
 * Runs registered GUI passes inside one ImGui frame and tells the input system which touches
 * belong to ImGui. With a GL window, the constructor hooks RunFrame into rendering as a screen
 * pass and taps SDL events; StartWindowless prepares the layer without one. RunFrame skips all
 * ImGui work while no pass is active, and m_running makes additions and removals wait while the
 * pass list is being walked.
 */
#include "platform/gui/ImGuiModule.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"

namespace rd {

ImGuiModule::ImGuiModule(Engine& engine) : m_engine(engine) {
    if (!Display::hasGL() || !Display::sdlWindow()) return;
    // ImGui itself (its context and fonts) is started by the first frame with something to show.
    m_window = Display::sdlWindow();
    m_glContext = Display::glContext();
    m_screenPass = engine.GetModule<RenderModule>().AddScreenPass([this] { RunFrame(); }, kScreenPassOrder);
    engine.GetModule<InputModule>().SetEventTap([this](const SDL_Event& e) { m_layer.ProcessEvent(e); });
    Input::SetPointerClaim([this](const Vector2& p) { return ClaimsPointer(p); });
    m_hooked = true;
}

ImGuiModule::~ImGuiModule() {
    // The registered callbacks capture this module, so they must be gone before it is.
    if (m_hooked) {
        Input::SetPointerClaim(nullptr);
        if (auto* input = m_engine.FindModule<InputModule>()) input->SetEventTap(nullptr);
        if (auto* render = m_engine.FindModule<RenderModule>()) render->RemoveScreenPass(m_screenPass);
    }
    m_layer.Shutdown();
}

bool ImGuiModule::StartWindowless(Vector2 size) {
    if (m_layer.initialized()) return true;
    if (!m_layer.Init(nullptr, nullptr, size)) return false;
    Input::SetPointerClaim([this](const Vector2& p) { return ClaimsPointer(p); });
    m_hooked = true;
    return true;
}

// A pass added from inside another pass waits in m_added and first runs in the next frame.
int ImGuiModule::AddGuiPass(std::function<void()> pass, std::function<bool()> active) {
    int id = m_nextId++;
    // While passes run, the list must not move under the one being called.
    (m_running ? m_added : m_passes).push_back({id, std::move(pass), std::move(active)});
    return id;
}

void ImGuiModule::RemoveGuiPass(int id) {
    if (!m_running) {
        std::erase_if(m_passes, [id](const GuiPass& p) { return p.id == id; });
        std::erase_if(m_added, [id](const GuiPass& p) { return p.id == id; });
        return;
    }
    // Erasing here would shift the list under the loop and could destroy the function being
    // executed, so the id is zeroed instead.
    for (GuiPass& p : m_passes)
        if (p.id == id) p.id = 0;  // skipped now, erased after the loop
    std::erase_if(m_added, [id](const GuiPass& p) { return p.id == id; });
}

void ImGuiModule::RunFrame() {
    if (!m_layer.initialized() && !m_window) return;
    // A pass without an active test always counts as active. The test only decides whether a frame
    // runs: one active pass is enough for all of them to be called.
    m_idle = std::none_of(m_passes.begin(), m_passes.end(),
                          [](const GuiPass& p) { return p.id != 0 && (!p.active || p.active()); });
    if (m_idle) return;
    if (!m_layer.initialized() && !m_layer.Init(m_window, m_glContext)) {
        m_window = nullptr;  // no second attempt: the failure is logged once
        m_idle = true;
        return;
    }
    m_layer.NewFrame(Time::unscaledDeltaTime());
    GUI::BeginPass();
    m_running = true;
    for (GuiPass& pass : m_passes)
        if (pass.id != 0) Engine::Guard(nullptr, "GUI pass", [&] { pass.fn(); });
    m_running = false;
    // Removed passes go first, then waiting ones join at the end, keeping the order of
    // registration.
    std::erase_if(m_passes, [](const GuiPass& p) { return p.id == 0; });
    for (GuiPass& p : m_added) m_passes.push_back(std::move(p));
    m_added.clear();
    m_layer.Render();
}

bool ImGuiModule::ClaimsPointer(const Vector2& p) const {
    // Windows of the last frame drawn before an idle spell are no longer on the screen.
    if (!m_layer.initialized() || m_idle) return false;
    Vector2 scale = m_layer.framebufferScale();
    // Turns pixels counted from the bottom into points counted from the top: with height 960 and
    // scale 2, (100, 160) becomes (50, 400).
    return m_layer.ClaimsPoint({p.x / scale.x, (float(Screen::height()) - p.y) / scale.y});
}

}  // namespace rd
