/*
 * Lays out a label's text and turns the result into textured quads. Layout caches its result
 * against the inputs it compares and hands it to PopulateGeometry, which passes it on with the
 * colours and offsets to PopulateText. PopulateText needs no Text object: it takes a font and a
 * finished layout, fetches each glyph's bitmap and emits one quad per visible glyph and pass.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

namespace rd {

Font* Text::ResolvedFont() const {
    if (font) return font.get();
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

const TextLayoutResult& Text::Layout() const {
    Cache& c = m_cache;
    Font* f = ResolvedFont();
    const RectTransform* rt = rectTransform();
    Rect rect = rt ? rt->rect() : Rect{};
    // Colours, outline and shadow are not part of the key because they are applied after layout; a
    // new field that moves glyphs must be compared here and copied below.
    if (c.text == m_text && c.fontSize == fontSize && c.size == rect.size() && c.alignment == alignment &&
        c.wordWrap == wordWrap && c.bestFit == bestFit && c.lineSpacing == lineSpacing &&
        c.minFontSize == minFontSize && c.font == f)
        return c.layout;
    c.text = m_text;
    c.fontSize = fontSize;
    c.size = rect.size();
    c.alignment = alignment;
    c.wordWrap = wordWrap;
    c.bestFit = bestFit;
    c.lineSpacing = lineSpacing;
    c.minFontSize = minFontSize;
    c.font = f;
    if (!f) {
        c.layout = {};
        return c.layout;
    }
    // Laid out into the storage of the last layout: a label that changes every frame (a meter, a
    // counter) allocates nothing.
    thread_local std::u32string u;
    Utf8::Decode(m_text, u);
    TextLayoutSettings s{fontSize, alignment, wordWrap, lineSpacing};
    // The fitted size goes only into the settings and the layout; fontSize stays as the upper
    // limit for the next fit.
    if (bestFit) s.fontSize = BestFitFontSize(*f, u, s, rect, minFontSize, fontSize);
    LayoutText(*f, u, s, rect, c.layout);
    return c.layout;
}

Vector2 Text::PreferredSize() const {
    Font* f = ResolvedFont();
    if (!f) return {0, 0};
    // With wrapping off, the empty rectangle limits nothing and only shifts the pens, which are
    // not used here. The size is measured at fontSize, before any best fit.
    TextLayoutSettings s{fontSize, TextAnchor::UpperLeft, false, lineSpacing};
    TextLayoutResult r = LayoutText(*f, Utf8::Decode(m_text), s, Rect{});
    return {r.width, r.height};
}

void Text::PopulateGeometry(UIGeometry& out, const UIPopulateContext& context) const {
    Font* f = ResolvedFont();
    if (!f || m_text.empty()) return;
    PopulateText(out, *f, Layout(), color(), outlineColor, outlineWidth, shadowColor, shadowOffset,
                 context.pixelScale);
}

void PopulateText(UIGeometry& out, Font& font, const TextLayoutResult& layout, const Color& color,
                  const Color& outlineColor, float outlineWidth, const Color& shadowColor,
                  const Vector2& shadowOffset, float pixelScale) {
    if (layout.glyphs.empty() || layout.fontSize <= 0) return;
    int raster = Font::RasterSize(layout.fontSize * pixelScale);
    // Bitmap measures are multiplied by k to get local units. If a 48-unit font at pixelScale 2 is
    // rastered at 96, k is 0.5 and an outline 3 units wide becomes a stroke of 6 raster pixels.
    float k = layout.fontSize / float(raster);  // local units per raster pixel
    bool outline = outlineWidth > 0 && outlineColor.a > 0;
    // At least one pixel, so that a thin outline does not round away to nothing.
    int outlinePx = outline ? std::max(1, int(std::lround(outlineWidth / k))) : 0;
    bool shadow = shadowColor.a > 0;
    // Each quad's uv is read right after its glyph is fetched; should making room move glyphs
    // already emitted, the atlas epoch changes and the caller builds its draw list again.
    const float page = float(Font::kPageSize);
    auto emit = [&](int stroke, const Color& c, const Vector2& offset) {
        for (const PlacedGlyph& g : layout.glyphs) {
            const GlyphBitmap& b = font.Glyph(g.codepoint, raster, stroke);
            if (b.width == 0) continue;
            float x0 = g.pen.x + offset.x + b.left * k;
            float y1 = g.pen.y + offset.y + b.top * k;
            Rect r{x0, y1 - float(b.height) * k, float(b.width) * k, float(b.height) * k};
            const float rows = float(font.atlas(b.page).height());
            Vector4 uv(float(b.x) / page, float(b.y) / rows, float(b.x + b.width) / page,
                       float(b.y + b.height) / rows);
            out.AddRect(r, uv, c, &font.atlas(b.page));
        }
    };
    // Later quads cover earlier ones, so the order is shadow, outline, fill. The shadow uses the
    // outline's stroke to match the outlined shape.
    if (shadow) emit(outlinePx, shadowColor, shadowOffset);
    if (outline) emit(outlinePx, outlineColor, {0, 0});
    emit(0, color, {0, 0});
}

}  // namespace rd
