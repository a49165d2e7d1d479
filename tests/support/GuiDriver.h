#pragma once
// Drives a windowless ImGui beside the engine: each step is one engine frame, then one GUI frame
// with the mouse where the step says. Points are ImGui's: screen pixels, origin top-left.
#include "platform/core/Engine.h"
#include "platform/gui/ImGuiModule.h"
#include "platform/render/Screen.h"

namespace rd::test {

class GuiDriver {
public:
    explicit GuiDriver(Engine& engine) : m_engine(engine), m_gui(engine.GetModule<ImGuiModule>()) {
        m_gui.StartWindowless({float(Screen::width()), float(Screen::height())});
    }

    void Frame(Vector2 mouse = {-100, -100}, bool down = false) {
        m_gui.layer().SetWindowlessMouse(mouse, down);
        m_engine.Frame();
        m_gui.RunFrame();
    }
    /// Hover, press, release at `point`: what a mouse click on a GUI button does.
    void Click(Vector2 point) {
        Frame(point, false);
        Frame(point, true);
        Frame(point, false);
    }
    ImGuiModule& gui() { return m_gui; }

private:
    Engine& m_engine;
    ImGuiModule& m_gui;
};

}  // namespace rd::test
