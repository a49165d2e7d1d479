#pragma once
// A TrueType font on FreeType with a glyph atlas.
//
// Metrics are in em units (multiply by the font size): they come from the unhinted outlines,
// so a layout is the same at every size. Bitmaps are rasterised on demand at whole pixel sizes,
// rounded up to a few steps (a label scales its quads from the nearest step), optionally
// stroked for outlines, and packed into one white, premultiplied atlas that grows as needed.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/UITexture.h"

namespace rd {

struct GlyphBitmap {
    int x = 0, y = 0, width = 0, height = 0;  ///< rectangle in the atlas (pixels, y from the bottom)
    float left = 0;                            ///< pen to the bitmap's left edge (pixels)
    float top = 0;                             ///< baseline to the bitmap's top edge (pixels, up)
    int pixelSize = 0;
};

class Font {
public:
    /// The game font inside the asset folder (shipped with its licence beside it).
    static constexpr const char* kDefaultName = "fonts/DejaVuSans-Bold.ttf";

    /// The game font, loaded on first use; null (with an error logged) when it cannot be read.
    static std::shared_ptr<Font> Default();
    /// Loads a font file through the asset reader; null with an error logged on failure.
    static std::shared_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float ascender() const { return m_ascender; }    ///< em, above the baseline
    float descender() const { return m_descender; }  ///< em, negative below the baseline
    float lineHeight() const { return m_lineHeight; }
    /// Horizontal advance in em; 0 for a code point the font lacks (drawn as its fallback box).
    float Advance(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const;

    /// The raster size used for a label drawn at `pixels` screen pixels per em.
    static int RasterSize(float pixels);
    /// The bitmap of a glyph at a raster size, stroked `outline` pixels outwards when > 0.
    /// Adding a glyph may grow the atlas, so read uv coordinates after all glyphs are fetched.
    const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize, int outline = 0);

    UITexture& atlas() { return *m_atlas; }
    const std::shared_ptr<UITexture>& atlasPtr() const { return m_atlas; }
    size_t glyphCount() const { return m_glyphs.size(); }
    /// Bumped whenever any font's atlas grows or is cleared: uv coordinates handed out before
    /// are then stale, so a draw list built across such a change is built again.
    static uint64_t AtlasEpoch() { return s_atlasEpoch; }

private:
    struct Impl;
    Font() = default;
    bool Pack(int w, int h, int& x, int& y);

    std::unique_ptr<Impl> m_impl;
    float m_ascender = 0.8f, m_descender = -0.2f, m_lineHeight = 1.2f;
    mutable std::unordered_map<char32_t, float> m_advances;
    std::unordered_map<uint64_t, GlyphBitmap> m_glyphs;
    std::shared_ptr<UITexture> m_atlas;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    static inline uint64_t s_atlasEpoch = 0;
};

}  // namespace rd
