#pragma once
// A TrueType font on FreeType with a glyph atlas.
//
// Metrics are in em units (multiply by the font size): they come from the unhinted outlines,
// so a layout is the same at every size. Bitmaps are rasterised on demand at whole pixel sizes,
// rounded up to a few steps (a label scales its quads from the nearest step), optionally
// stroked for outlines, and packed into white, premultiplied (coverage) atlas pages of a fixed width that
// grow in height as they fill.
//
// Glyphs in use (fetched in the last kKeepFrames frames; BeginFrame counts them) are never
// dropped. Pages are added as needed up to kMaxPages; past that a page holding no glyph in use
// is emptied for new glyphs, else the glyphs in use are packed afresh and the others dropped
// (which moves glyphs: AtlasEpoch changes, so a draw list built across it is built again). When
// the glyphs in use alone fill every page, a new glyph is not drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/PoolAllocator.h"
#include "platform/ui/UITexture.h"

namespace rd {

struct GlyphBitmap {
    int x = 0, y = 0, width = 0, height = 0;  ///< rectangle in the atlas (pixels, y from the bottom)
    float left = 0;                           ///< pen to the bitmap's left edge (pixels)
    float top = 0;                            ///< baseline to the bitmap's top edge (pixels, up)
    int pixelSize = 0;
    int page = 0;          ///< atlas page holding the bitmap
    uint64_t lastUse = 0;  ///< frame in which it was last fetched
};

class Font {
public:
    /// The game font inside the asset folder (shipped with its licence beside it).
    static constexpr const char* kDefaultName = "fonts/DejaVuSans-Bold.ttf";
    static constexpr int kPageSize = 1024;  ///< width and greatest height of an atlas page (pixels)
    /// A page starts this tall and doubles its height as it fills.
    static constexpr int kFirstPageHeight = 128;
    static constexpr int kMaxPages = 4;  ///< 16 MB of pixels at most
    /// A glyph fetched in this frame or the one before is in use: whatever is on screen is
    /// fetched every frame it is drawn.
    static constexpr int kKeepFrames = 2;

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
    /// The bitmap of a glyph at a raster size, stroked `outline` pixels outwards when > 0, and
    /// marks it in use this frame. Zero-sized (not drawn) when the glyphs in use fill the atlas.
    const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize, int outline = 0);

    UITexture& atlas(int page) { return *m_pages[size_t(page)].texture; }
    int pageCount() const { return int(m_pages.size()); }
    size_t glyphCount() const { return m_glyphs.size(); }

    /// Starts a frame of every font: glyphs not fetched for kKeepFrames frames may be dropped.
    static void BeginFrame() { ++s_frame; }
    /// Bumped whenever any font drops glyphs from a page, so a draw list built across such a
    /// change is built again.
    static uint64_t AtlasEpoch() { return s_atlasEpoch; }

private:
    struct Impl;
    struct Page {
        std::shared_ptr<UITexture> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        uint64_t lastUse = 0;  ///< frame in which a glyph of the page was last fetched
    };
    Font() = default;
    /// Finds room for a w x h bitmap; false when every page is full of glyphs in use.
    bool Place(int w, int h, int& page, int& x, int& y);
    static bool PackInto(Page& page, int w, int h, int& x, int& y);
    void Evict(int page);
    /// Packs the glyphs in use afresh and drops the rest; false when none could be dropped.
    bool Compact();

    std::unique_ptr<Impl> m_impl;
    float m_ascender = 0.8f, m_descender = -0.2f, m_lineHeight = 1.2f;
    // Filled as text first shows a code point or a size (a label scaling in passes through
    // several): their nodes come from the block pool.
    mutable std::unordered_map<char32_t, float, std::hash<char32_t>, std::equal_to<char32_t>,
                               PoolAllocator<std::pair<const char32_t, float>>>
        m_advances;
    std::unordered_map<uint64_t, GlyphBitmap, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       PoolAllocator<std::pair<const uint64_t, GlyphBitmap>>>
        m_glyphs;
    std::vector<Page> m_pages;
    GlyphBitmap m_unplaced;     ///< handed out for a glyph that found no room
    bool m_warnedFull = false;  ///< the atlas-full warning is logged once per font
    static inline uint64_t s_frame = 1;
    static inline uint64_t s_atlasEpoch = 0;
};

}  // namespace rd
