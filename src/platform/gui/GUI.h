#pragma once
// The immediate-mode GUI as game code sees it, drawn by Dear ImGui over the frame:
//
//   void OnGUI() { if (GUI::Button(rect, "Reload")) Reload(); }   // from an ImGuiModule pass
//
// Rectangles are screen pixels, origin top-left, y downward. Calls made outside a GUI pass (no
// ImGui frame running: headless runs, tests without the module) draw nothing and return false.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rd {

class Texture;

enum class FontStyle { Normal, Bold };

/// Look of one state of a control.
struct GUIStyleState {
    const Texture* background = nullptr;  ///< stretched over the rectangle; none = ImGui's own look
    Color textColor = Color::White();
};

struct GUIStyle {
    GUIStyleState normal, hover, active;  ///< idle, under the pointer, held
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 0;  ///< pixels; 0 = what fits the control's rectangle
};

/// The shared styles controls use when none is given.
struct GUISkin {
    GUIStyle label;
    GUIStyle button{{}, {}, {}, TextAnchor::MiddleCenter, FontStyle::Normal, 0};
};

namespace GUI {

GUISkin& skin();
void Label(const Rect& position, std::string_view text, const GUIStyle& style);
inline void Label(const Rect& position, std::string_view text) {
    Label(position, text, skin().label);
}
/// True in the frame the button is clicked (pressed and released over it).
bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
inline bool Button(const Rect& position, std::string_view text) {
    return Button(position, text, skin().button);
}

/// Starts a pass: control identities count from zero again (ImGuiModule calls it).
void BeginPass();

}  // namespace GUI
}  // namespace rd
