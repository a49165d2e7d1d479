/*
 * Draws labels and buttons, each inside a small ImGui window of its own. A ControlWindow opens
 * that window on construction and closes it on destruction; in between, the control picks a font,
 * reads the window's rectangle back and paints into its draw list. Callers pass pixels, while
 * ImGui works in points, so sizes are divided by the framebuffer scale on the way in. The counter
 * that names the windows is shared by both kinds of control and restarts in BeginPass, so the same
 * calls in the same order meet the same windows each frame.
 */
#include "platform/gui/GUI.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "platform/gui/ImGuiModule.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"

namespace rd::GUI {
namespace {

// Each control is a borderless window of its own at its rectangle, named by its order in the pass.
int g_controlIndex = 0;

ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Scope guard for one control's window. A null layer means no ImGui frame is running; the control
// must then return before making any ImGui call.
struct ControlWindow {
    ImGuiLayer* layer = nullptr;
    Vector2 scale{1, 1};
    bool open = false;

    ControlWindow(const Rect& r, bool takesInput) {
        ImGuiModule* module = ImGuiModule::Find();
        layer = module && module->layer().inFrame() ? &module->layer() : nullptr;
        if (!layer) return;
        scale = layer->framebufferScale();
        char name[32];
        // The name is the window's identity, so ImGui can match a press in one frame to a release
        // in a later one. A control added earlier in the pass shifts the names of those after it.
        std::snprintf(name, sizeof name, "##gui%d", g_controlIndex++);
        // At a framebuffer scale of 2, a control at x = 200 pixels lands at 100 points.
        ImGui::SetNextWindowPos(ImVec2(r.x / scale.x, r.y / scale.y));
        ImGui::SetNextWindowSize(
            ImVec2(std::max(1.0f, r.width / scale.x), std::max(1.0f, r.height / scale.y)));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        // ImGui's default minimum window size would otherwise enlarge small controls.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing;
        // Lets the pointer through, and makes ImGuiLayer::ClaimsPoint skip this window, so a label
        // does not take touches from the game.
        if (!takesInput) flags |= ImGuiWindowFlags_NoInputs;
        ImGui::Begin(name, nullptr, flags);
        open = true;
    }
    ~ControlWindow() {
        if (!open) return;
        ImGui::End();
        // The count must match the PushStyleVar calls in the constructor.
        ImGui::PopStyleVar(3);
    }
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    /// The style's size, or with none one that fits `text` in the rectangle.
    void UseFont(const GUIStyle& style, std::string_view text, const Rect& r) const {
        ImFont* font = static_cast<ImFont*>(layer->Font(style.fontStyle == FontStyle::Bold));
        ImGui::PushFont(font);
        float pixels = float(style.fontSize);
        if (style.fontSize <= 0) {
            // Automatic size: a rectangle 40 high gives 28 pixels. If the text then measures 200
            // in a width of 100, it shrinks to 28 * 90 / 200 = 12.6, leaving a small margin.
            pixels = std::min(ImGuiLayer::kFontPixels, r.height * 0.7f);
            float width = font->CalcTextSizeA(pixels, 1e9f, 0, text.data(), text.data() + text.size()).x;
            if (width > r.width * 0.9f && width > 0) pixels *= r.width * 0.9f / width;
        }
        // The scale is relative to the size the fonts were made at: 48 pixels at framebuffer scale
        // 2 is 24 points, or 0.75 of 32.
        ImGui::SetWindowFontScale(pixels / scale.y / ImGuiLayer::kFontPixels);
    }
};

// Column and Row rely on TextAnchor running row by row, three to a row: value 5 is column 2, row
// 1.
int Column(TextAnchor a) {
    return int(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return int(a) / 3;
}  // 0 upper, 1 middle, 2 lower

// Lines placed by the anchor inside `min`..`max` (window points); tabs show as two spaces, the
// default font having no tab glyph.
void DrawText(std::string_view text, const GUIStyle& style, const Color& color, ImVec2 min, ImVec2 max) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImFont* font = ImGui::GetFont();
    float size = ImGui::GetFontSize();
    int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    // A closing newline does not count as a line, so "a\nb\n" is centred as two lines.
    if (!text.empty() && text.back() == '\n') --lines;
    float height = float(lines) * size;
    float y = Row(style.alignment) == 0   ? min.y
              : Row(style.alignment) == 1 ? (min.y + max.y - height) * 0.5f
                                          : max.y - height;
    char line[256];
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        size_t n = 0;
        // Keeps room for the two spaces of a tab; the part of a line that does not fit the buffer
        // is not drawn.
        for (size_t i = start; i < end && n + 2 < sizeof line; ++i) {
            if (text[i] == '\t') {
                line[n++] = ' ';
                line[n++] = ' ';
            } else {
                line[n++] = text[i];
            }
        }
        // Measured after tabs are expanded, so centred and right-aligned lines account for the
        // added spaces.
        float width = font->CalcTextSizeA(size, 1e9f, 0, line, line + n).x;
        float x = Column(style.alignment) == 0   ? min.x
                  : Column(style.alignment) == 1 ? (min.x + max.x - width) * 0.5f
                                                 : max.x - width;
        draw->AddText(font, size, ImVec2(x, y), ToImColor(color), line, line + n);
        y += size;
        start = end + 1;
    }
}

// A texture stretched over the rectangle; Texture2D rows run bottom up, so v is flipped.
void DrawBackground(const Texture* texture, ImVec2 min, ImVec2 max) {
    RenderModule* render = RenderModule::Find();
    uintptr_t name = texture && render ? render->device().NativeTexture(*texture) : 0;
    // No texture, no render module or no native name leaves the background undrawn.
    if (name)
        ImGui::GetWindowDrawList()->AddImage(reinterpret_cast<ImTextureID>(name), min, max, ImVec2(0, 1),
                                             ImVec2(1, 0));
}

}  // namespace

GUISkin& skin() {
    static GUISkin s;
    return s;
}

void BeginPass() {
    // Without this reset the names would keep counting up and every frame would open new windows,
    // losing a button's pressed state.
    g_controlIndex = 0;
}

void Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    ControlWindow window(position, false);
    if (!window.layer) return;
    window.UseFont(style, text, position);
    ImVec2 min = ImGui::GetWindowPos();
    ImVec2 max(min.x + ImGui::GetWindowWidth(), min.y + ImGui::GetWindowHeight());
    DrawBackground(style.normal.background, min, max);
    // Label text runs on past its rectangle rather than being cut off.
    ImVec2 display = ImGui::GetIO().DisplaySize;
    // The false replaces the window's own clip rectangle instead of intersecting with it.
    ImGui::PushClipRect(ImVec2(0, 0), display, false);
    DrawText(text, style, style.normal.textColor, min, max);
    ImGui::PopClipRect();
    ImGui::PopFont();
}

bool Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    ControlWindow window(position, true);
    if (!window.layer) return false;
    window.UseFont(style, text, position);
    ImVec2 min = ImGui::GetWindowPos();
    ImVec2 size(ImGui::GetWindowWidth(), ImGui::GetWindowHeight());
    ImVec2 max(min.x + size.x, min.y + size.y);
    // Supplies only the hit testing. It runs before the drawing so that the look matches this
    // frame's state.
    bool clicked = ImGui::InvisibleButton("button", size);
    bool held = ImGui::IsItemActive(), hovered = ImGui::IsItemHovered();
    // Held wins over hovered, so a pressed button keeps its active look even when the pointer
    // slides off.
    const GUIStyleState& state = held ? style.active : hovered ? style.hover : style.normal;
    if (state.background) {
        DrawBackground(state.background, min, max);
    } else {
        ImGuiCol col = held ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
        ImGui::GetWindowDrawList()->AddRectFilled(min, max, ImGui::GetColorU32(col),
                                                  ImGui::GetStyle().FrameRounding);
    }
    if (!text.empty()) DrawText(text, style, state.textColor, min, max);
    ImGui::PopFont();
    return clicked;
}

}  // namespace rd::GUI
