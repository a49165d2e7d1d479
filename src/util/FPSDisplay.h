#pragma once
// Debug overlay on the immediate-mode GUI: smoothed frame rate and frame time, and optionally the
// quality level, camera, screen and resolution sizes, with a button that restarts the game.
// F3 switches it on and off.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/gui/GUI.h"

namespace rd {

class FPSDisplay : public Behaviour {
public:
    bool m_showDebug = false;
    bool m_showFPS = true;
    bool m_showQuality = false;
    bool m_showCameraSize = false;
    bool m_showScreenSize = false;
    bool m_showResolutionSize = false;
    float m_deltaTime = 0;  ///< smoothed frame time, real seconds
    std::string m_qualityName;
    Vector2 m_screen{0, 0};  ///< pixels
    Vector2 m_camera{0, 0};  ///< the main camera's pixels
    std::string m_resolution = "";
    Rect m_rect, m_rect1;  ///< screen pixels, origin top-left
    GUIStyle m_style, m_style1;

    static constexpr float kSmoothing = 0.1f;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    /// One immediate-mode GUI pass.
    void OnGUI();

    /// The overlay's text from the enabled lines (valid until the next call).
    const std::string& DebugText();
    /// The Reload button: loads the first scene of the build, restarting the game.
    void Reload();

private:
    /// Screen and camera sizes, the rectangles and the label style that follow from them.
    void Measure();

    int m_guiPass = 0;
    std::string m_text;
};

}  // namespace rd
