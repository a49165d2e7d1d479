#pragma once
// Places the glyphs of a text inside a rectangle: lines broken at '\n' and, with word wrap,
// between words (a word wider than the line breaks between letters); lines aligned as the
// anchor says. The block's height is ascender − descender + (lines − 1) × line height, so a
// one-line label centres its letters' full height. Pens are on the baseline, local units.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace rd {

class Font;
enum class TextAnchor;

struct TextLayoutSettings {
    float fontSize = 48;  ///< local units per em
    TextAnchor alignment{};
    bool wordWrap = true;
    float lineSpacing = 1;  ///< multiple of the font's line height
};

struct PlacedGlyph {
    char32_t codepoint;
    Vector2 pen;  ///< baseline origin of the glyph
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  ///< without spaces and line breaks
    std::vector<float> lineWidths;
    float width = 0;   ///< widest line
    float height = 0;  ///< block height
    float fontSize = 0;
};

TextLayoutResult LayoutText(const Font& font, std::u32string_view text, const TextLayoutSettings& settings,
                            const Rect& rect);
/// Into `out`, whose storage is reused: a label that changes every frame allocates nothing.
void LayoutText(const Font& font, std::u32string_view text, const TextLayoutSettings& settings,
                const Rect& rect, TextLayoutResult& out);
/// The largest size in [minSize, maxSize] (whole units) whose layout fits the rectangle.
float BestFitFontSize(const Font& font, std::u32string_view text, TextLayoutSettings settings,
                      const Rect& rect, float minSize, float maxSize);

}  // namespace rd
