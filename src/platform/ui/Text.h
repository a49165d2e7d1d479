#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace rd {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A text label (UTF-8) drawn with the game font inside its rectangle.
class Text : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float fontSize = 48;  ///< reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = true;
    Color outlineColor = Color(0, 0, 0, 0);
    float outlineWidth = 0;  ///< reference pixels; 0 draws no outline

    bool wordWrap = true;
    float lineSpacing = 1;
    /// Shrinks the size (down to minFontSize) until the text fits its rectangle.
    bool bestFit = false;
    float minFontSize = 10;
    Color shadowColor = Color(0, 0, 0, 0);
    Vector2 shadowOffset{0, -4};  ///< reference pixels
    std::shared_ptr<Font> font;   ///< null = the game font

    /// The laid-out glyphs at the current size and rectangle.
    const TextLayoutResult& Layout() const;
    /// The size in use after best fit.
    float resolvedFontSize() const { return Layout().fontSize; }
    /// Width and height of the text on one line per '\n', without wrapping.
    Vector2 PreferredSize() const;

    void PopulateGeometry(UIGeometry& out, const UIPopulateContext& context) const override;

private:
    Font* ResolvedFont() const;

    std::string m_text;
    struct Cache {
        std::string text;
        float fontSize = -1, lineSpacing = 0, minFontSize = 0;
        Vector2 size{-1, -1};
        TextAnchor alignment{};
        bool wordWrap = false, bestFit = false;
        const Font* font = nullptr;
        TextLayoutResult layout;
    };
    mutable Cache m_cache;
};

/// Draws `text` with the given settings into local geometry (shared by labels and world text).
void PopulateText(UIGeometry& out, Font& font, const TextLayoutResult& layout, const Color& color,
                  const Color& outlineColor, float outlineWidth, const Color& shadowColor,
                  const Vector2& shadowOffset, float pixelScale);

}  // namespace rd
