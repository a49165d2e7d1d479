#pragma once
// A text label pinned to a point in the 3D world (the values on bonus doors): each frame the
// point is projected to the screen and the text drawn centred there, under every canvas.
// Its size is fontSize reference pixels, or, when worldHeight > 0, worldHeight world units
// per em measured through the projection (so it shrinks with distance).
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIModule.h"

namespace rd {

class Font;

class WorldText : public Behaviour {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    float fontSize = 64;      ///< reference pixels
    float worldHeight = 0;    ///< world units per em; 0 = fixed on-screen size
    Vector3 offset{0, 0, 0};  ///< world units, added to the object's position
    Color color = Color::White();
    Color outlineColor = Color(0, 0, 0, 1);
    float outlineWidth = 4;  ///< reference pixels
    std::shared_ptr<Font> font;
    /// Overrides the module's projection for this label.
    UIModule::WorldToScreenFn projection;

    /// Screen position (x, y) and depth (z); false when not visible.
    bool ScreenPosition(Vector3& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UIModule;
    struct LayoutCache {
        std::string text;
        float pixels = 0;
        const Font* font = nullptr;
        TextLayoutResult layout;
    };
    std::string m_text;
    LayoutCache m_layoutCache;
};

}  // namespace rd
