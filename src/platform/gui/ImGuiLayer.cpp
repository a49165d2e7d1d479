/*
 * Owns one ImGui context and drives its frames. Init creates the context and fonts and, given a
 * window, starts the SDL2 and OpenGL backends; NewFrame and Render then alternate, with m_inFrame
 * rejecting calls out of turn. A null m_window selects the windowless path, where display size,
 * mouse and frame time are set by hand. ImGui functions act on a global current context, so
 * methods that call them make this one current first.
 */
#include "platform/gui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/assets/AssetFiles.h"
#include "platform/core/Log.h"

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"

namespace rd {
namespace {

constexpr const char* kFontFiles[2] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};

}  // namespace

ImGuiLayer::~ImGuiLayer() {
    Shutdown();
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, Vector2 displaySize, const char* glslVersion) {
    // A repeated Init succeeds and ignores its arguments.
    if (m_context) return true;
    IMGUI_CHECKVERSION();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the program
    ImGui::StyleColorsDark();
    // Before the backends or the windowless path build the atlas.
    for (int i = 0; i < 2; ++i) {
        std::vector<uint8_t> bytes;
        std::string error;
        // An unreadable or empty font file only costs a warning; the fallbacks below fill its
        // slot.
        if (!AssetFiles::ReadAll(AssetFiles::Path(kFontFiles[i]), bytes, error) || bytes.empty()) {
            Log::Warning("ImGui font: " + error);
            continue;
        }
        // The atlas takes the copy and frees it with ImGui's allocator.
        void* copy = IM_ALLOC(bytes.size());
        std::memcpy(copy, bytes.data(), bytes.size());
        m_fonts[i] = io.Fonts->AddFontFromMemoryTTF(copy, int(bytes.size()), kFontPixels);
    }
    // With neither file the built-in font serves both slots; with one, that font does. After a
    // successful Init, Font therefore has something to return for either weight.
    if (!m_fonts[0] && !m_fonts[1]) m_fonts[0] = io.Fonts->AddFontDefault();
    if (!m_fonts[0]) m_fonts[0] = m_fonts[1];
    if (!m_fonts[1]) m_fonts[1] = m_fonts[0];
    if (window && glContext) {
        if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init(glslVersion)) {
            Log::Error("ImGui backends could not start; immediate-mode screens are off");
            ImGui::DestroyContext(m_context);
            m_context = nullptr;
            return false;
        }
        m_window = window;
    } else {
        io.DisplaySize = ImVec2(displaySize.x, displaySize.y);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Without a renderer backend nobody else builds the atlas; the pixels themselves are not
        // used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas ImGui insists on
    }
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!m_context) return;
    ImGui::SetCurrentContext(m_context);
    // Closes a frame that was begun but not rendered before the context goes.
    if (m_inFrame) ImGui::EndFrame();
    // The backends need a live context to shut down, so they go first.
    if (m_window) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(m_context);
    m_context = nullptr;
    m_window = nullptr;
    m_inFrame = false;
    // The fonts belonged to the destroyed context's atlas. With the fields cleared, Init can run
    // again.
    m_fonts[0] = m_fonts[1] = nullptr;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (!m_context || !m_window) return false;
    ImGui::SetCurrentContext(m_context);
    return ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::NewFrame(float deltaSeconds) {
    if (!m_context || m_inFrame) return;
    ImGui::SetCurrentContext(m_context);
    if (m_window) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        // ImGui requires a positive time step, so zero or less becomes 1/60 second.
        ImGui::GetIO().DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    m_inFrame = true;
}

void ImGuiLayer::Render() {
    if (!m_context || !m_inFrame) return;
    ImGui::SetCurrentContext(m_context);
    ImGui::Render();
    // Cleared before drawing; from here GUI controls do nothing until the next NewFrame.
    m_inFrame = false;
    if (m_window) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiLayer::WantsPointer() const {
    if (!m_context) return false;
    ImGui::SetCurrentContext(m_context);
    // ImGui works this out from the mouse position it already knows, so a touch landing somewhere
    // new needs ClaimsPoint instead.
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::ClaimsPoint(Vector2 point) const {
    if (!m_context) return false;
    const ImGuiContext& g = *m_context;
    // A widget being held owns the pointer wherever it goes, even outside its window.
    if (g.ActiveId != 0) return true;
    const ImVec2 p(point.x, point.y);
    for (const ImGuiWindow* w : g.Windows) {
        // Skips windows that are not showing, ImGui's implicit fallback window and those that
        // ignore the mouse, such as labels.
        if (!w->Active || w->Hidden || w->IsFallbackWindow || (w->Flags & ImGuiWindowFlags_NoMouseInputs))
            continue;
        if (w->OuterRectClipped.Contains(p)) return true;
    }
    return false;
}

void ImGuiLayer::SetWindowlessMouse(Vector2 point, bool down) {
    // With a window, the mouse comes from the SDL backend.
    if (!m_context || m_window) return;
    ImGuiIO& io = m_context->IO;
    io.MousePos = ImVec2(point.x, point.y);
    io.MouseDown[0] = down;
}

Vector2 ImGuiLayer::displaySize() const {
    if (!m_context) return {0, 0};
    return {m_context->IO.DisplaySize.x, m_context->IO.DisplaySize.y};
}

Vector2 ImGuiLayer::framebufferScale() const {
    if (!m_context) return {1, 1};
    ImVec2 s = m_context->IO.DisplayFramebufferScale;
    // A zero scale is reported as 1 because callers divide by it.
    return {s.x > 0 ? s.x : 1.0f, s.y > 0 ? s.y : 1.0f};
}

void* ImGuiLayer::Font(bool bold) const {
    return m_fonts[bold ? 1 : 0];
}

}  // namespace rd
