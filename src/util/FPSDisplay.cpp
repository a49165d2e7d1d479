/*
 * Shows a debug overlay whose text is rebuilt on each GUI pass. Enabling registers the pass
 * together with a test of the F3 switch, and disabling removes it. Update keeps the smoothed frame
 * time that the text turns into a rate, while Measure caches sizes and layout until the GUI pass
 * finds them outdated.
 */
#include "util/FPSDisplay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gui/ImGuiModule.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"

namespace rd {
namespace {

template <class... Args>
void AppendFormat(std::string& out, const char* format, Args... args) {
    char line[160];
    int n = std::snprintf(line, sizeof line, format, args...);
    // snprintf returns the length the whole text needed, which may exceed the buffer, so at most
    // 159 characters are appended. A negative result, an error, appends nothing.
    if (n > 0) out.append(line, size_t(std::min(n, int(sizeof line) - 1)));
}

}  // namespace

void FPSDisplay::Start() {
    m_qualityName = QualitySettings::LevelName(QualitySettings::GetQualityLevel());
    Measure();
    m_text.reserve(256);
}

void FPSDisplay::Measure() {
    float w = float(Screen::width()), h = float(Screen::height());
    m_screen = {w, h};
    // With no main camera the old size stays; the initial zero width makes OnGUI measure again
    // once a camera exists.
    if (Camera* main = Camera::main()) m_camera = {float(main->pixelWidth()), float(main->pixelHeight())};
    char resolution[64];
    std::snprintf(resolution, sizeof resolution, "%d x %d @ %dHz", Screen::width(), Screen::height(),
                  Application::targetFrameRate());
    m_resolution = resolution;
    // At 1920 x 1080 the label is 1920 x 32.4 pixels, the button 288 wide, and the font size 32 by
    // integer division.
    m_rect = {0, 0, w, h * 3 / 100};
    m_rect1 = {0, 0, w * 15 / 100, h * 3 / 100};
    m_style.alignment = TextAnchor::UpperRight;
    m_style.fontStyle = FontStyle::Bold;
    m_style.normal.textColor = Color(1, 0, 0, 1);
    m_style.fontSize = (Screen::height() * 3) / 100;
    m_style1.alignment = TextAnchor::UpperLeft;
}

void FPSDisplay::Update() {
    if (Input::GetKeyDown(Key::F3)) m_showDebug = !m_showDebug;
    // Each frame closes a tenth of the gap: from 0.020 s, a 0.030 s frame gives 0.021 s. The
    // average holds still while time is stopped or the overlay is hidden.
    if (m_showDebug && Time::timeScale() > 0)
        m_deltaTime += (Time::unscaledDeltaTime() - m_deltaTime) * kSmoothing;
}

void FPSDisplay::OnEnable() {
    // Both callbacks capture `this`, so the pass must not outlive the component; OnDisable removes
    // it.
    if (ImGuiModule* gui = ImGuiModule::Find())
        m_guiPass = gui->AddGuiPass([this] { OnGUI(); }, [this] { return m_showDebug; });
}

void FPSDisplay::OnDisable() {
    if (ImGuiModule* gui = ImGuiModule::Find(); gui && m_guiPass) gui->RemoveGuiPass(m_guiPass);
    // Zero means no pass is registered, so another disable has nothing to remove.
    m_guiPass = 0;
}

const std::string& FPSDisplay::DebugText() {
    m_text.clear();
    if (m_showFPS) {
        // Before the first smoothed frame there is no rate to show (and no division by zero).
        float fps = m_deltaTime > 0 ? 1.0f / m_deltaTime : 0.0f;
        AppendFormat(m_text, "%.1ffps\n", double(fps));
        AppendFormat(m_text, "%.1fms\n", double(m_deltaTime * 1000.0f));
    }
    if (m_showQuality) AppendFormat(m_text, "quality %s\n", m_qualityName.c_str());
    if (m_showCameraSize)
        AppendFormat(m_text, "camera\t= (%g x %g)\n", double(m_camera.x), double(m_camera.y));
    if (m_showScreenSize)
        AppendFormat(m_text, "screen\t= (%g x %g)\n", double(m_screen.x), double(m_screen.y));
    if (m_showResolutionSize) AppendFormat(m_text, "resolution \t= (%s)\n", m_resolution.c_str());
    return m_text;
}

void FPSDisplay::OnGUI() {
    if (!m_showDebug) return;
    // A resized window, or a camera that came with a later scene, is measured again.
    bool noCamera = m_camera.x == 0 && Camera::main();
    if (noCamera || m_screen.x != float(Screen::width()) || m_screen.y != float(Screen::height())) Measure();
    GUI::Label(m_rect, DebugText(), m_style);
    if (GUI::Button(m_rect1, "Reload")) Reload();
}

void FPSDisplay::Reload() {
    SceneManager::LoadSceneAsync(0, LoadSceneMode::Single);
}

}  // namespace rd
