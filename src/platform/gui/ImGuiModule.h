#pragma once
// Dear ImGui over the game's picture. With a GL display (window or offscreen) it runs one ImGui
// frame per rendered frame, in a screen pass after the interface overlay: GUI passes (the game's
// immediate-mode drawing, see GUI.h) run in the order added, then ImGui draws over everything.
// SDL events reach ImGui first, and a finger that goes down on an ImGui window never reaches the
// game (Input::SetPointerClaim). While no pass has anything to show (each may say so through its
// `active` test) no ImGui frame runs at all: no new frame, no draw, no pointer claimed; ImGui
// starts with the first frame that has something to show. Headless runs get no
// ImGui at all; tests may start a windowless one and drive frames with RunFrame.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/gui/ImGuiLayer.h"

namespace rd {

class ImGuiModule final : public EngineModule {
public:
    /// After other screen passes at the default order.
    static constexpr int kScreenPassOrder = 100;

    explicit ImGuiModule(Engine& engine);
    ~ImGuiModule() override;
    /// The module of the running engine; null when none was made.
    static ImGuiModule* Find() { return Engine::I() ? Engine::I()->FindModule<ImGuiModule>() : nullptr; }

    /// Without a display: ImGui's CPU side at `size` pixels, frames only through RunFrame.
    bool StartWindowless(Vector2 size);
    /// ImGui has started (a windowless start, or a first frame with something to show).
    bool running() const { return m_layer.initialized(); }

    /// `pass` is called once per ImGui frame; returns an id for RemoveGuiPass. With `active`, the
    /// pass asks for a frame only while that returns true; without it, always.
    int AddGuiPass(std::function<void()> pass, std::function<bool()> active = {});
    void RemoveGuiPass(int id);

    /// One ImGui frame: new frame, every GUI pass, draw; nothing when no pass is active.
    void RunFrame();
    /// The last RunFrame skipped the frame: no pass had anything to show.
    bool idle() const { return m_idle; }
    /// Screen pixels (origin bottom-left, as Input gives them) on an ImGui window.
    bool ClaimsPointer(const Vector2& screenPosition) const;

    ImGuiLayer& layer() { return m_layer; }

private:
    Engine& m_engine;
    ImGuiLayer m_layer;
    SDL_Window* m_window = nullptr;  ///< where ImGui starts when first needed (null: never)
    void* m_glContext = nullptr;
    int m_screenPass = 0;
    struct GuiPass {
        int id;
        std::function<void()> fn;
        std::function<bool()> active;
    };
    std::vector<GuiPass> m_passes, m_added;
    int m_nextId = 1;
    bool m_running = false;
    bool m_hooked = false;
    bool m_idle = false;
};

}  // namespace rd
