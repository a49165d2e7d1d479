#pragma once
// Dear ImGui for the immediate-mode screens (debug overlay, promotion button).
//
//   layer.Init(window, glContext);   // or Init(nullptr, nullptr) without a window
//   each frame: feed SDL events to ProcessEvent, then NewFrame(), ImGui calls, Render()
//
// With a window and a GL ES 3 context it draws through the SDL2 and OpenGL3 backends. Without
// one (headless, tests) it still runs ImGui's CPU side at the given display size, so ImGui calls
// are safe, and Render() draws nothing. Before Init every call is a no-op.
#include "platform/core/Math.h"

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;

namespace rd {

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// `glContext` is the SDL_GLContext; both null for a windowless layer of `displaySize` pixels.
    bool Init(SDL_Window* window, void* glContext, Vector2 displaySize = {540, 960},
              const char* glslVersion = "#version 300 es");
    void Shutdown();

    /// Passes an SDL event to ImGui; true when ImGui wants it for itself.
    bool ProcessEvent(const SDL_Event& event);
    void NewFrame(float deltaSeconds = 1.0f / 60.0f);
    void Render();

    bool initialized() const { return m_context != nullptr; }
    bool headless() const { return m_window == nullptr; }
    bool inFrame() const { return m_inFrame; }
    /// ImGui has the pointer (a window under it): the game should ignore that touch.
    bool WantsPointer() const;
    /// A pointer going down at `point` (ImGui display points, origin top-left) is ImGui's: it
    /// lands on a window that takes input as of the last frame, or ImGui holds a widget.
    bool ClaimsPoint(Vector2 point) const;
    /// Without a window: where the mouse is and whether its button is held, from the next NewFrame.
    void SetWindowlessMouse(Vector2 point, bool down);

    /// Display size in points and points-to-pixels scale as of the last NewFrame.
    Vector2 displaySize() const;
    Vector2 framebufferScale() const;
    /// Pixel size the fonts were made at (GUI text scales from it).
    static constexpr float kFontPixels = 32;
    /// 0: regular, 1: bold (the default font when neither file loads).
    void* Font(bool bold) const;

private:
    ImGuiContext* m_context = nullptr;
    SDL_Window* m_window = nullptr;
    bool m_inFrame = false;
    void* m_fonts[2] = {};
};

}  // namespace rd
