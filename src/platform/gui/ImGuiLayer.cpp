#include "platform/gui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>

#include "platform/core/Log.h"

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"

namespace rd {

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, Vector2 displaySize, const char* glslVersion) {
    if (m_context) return true;
    IMGUI_CHECKVERSION();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the program
    ImGui::StyleColorsDark();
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
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas ImGui insists on
    }
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!m_context) return;
    ImGui::SetCurrentContext(m_context);
    if (m_inFrame) ImGui::EndFrame();
    if (m_window) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(m_context);
    m_context = nullptr;
    m_window = nullptr;
    m_inFrame = false;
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
        ImGui::GetIO().DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    m_inFrame = true;
}

void ImGuiLayer::Render() {
    if (!m_context || !m_inFrame) return;
    ImGui::SetCurrentContext(m_context);
    ImGui::Render();
    m_inFrame = false;
    if (m_window) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiLayer::WantsPointer() const {
    if (!m_context) return false;
    ImGui::SetCurrentContext(m_context);
    return ImGui::GetIO().WantCaptureMouse;
}

}  // namespace rd
