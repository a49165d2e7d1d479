#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/assets/AssetFiles.h"
#include "platform/core/Log.h"

namespace rd {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPadding = 2;  // keeps bilinear sampling from bleeding between glyphs

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType could not start");
        return l;
    }();
    return lib;
}

uint64_t Key(char32_t cp, int size, int outline) {
    return (uint64_t(cp) << 32) | (uint64_t(uint32_t(size) & 0xFFFF) << 16) | uint64_t(uint32_t(outline) & 0xFFFF);
}

}  // namespace

struct Font::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads the face from here for its whole life
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int currentSize = 0;
    ~Impl() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = Load(AssetFiles::Path(kDefaultName));
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->m_impl = std::make_unique<Impl>();
    std::string error;
    std::vector<uint8_t>& bytes = font->m_impl->bytes;
    if (!AssetFiles::ReadAll(path, bytes, error) ||
        FT_New_Memory_Face(lib, bytes.data(), FT_Long(bytes.size()), 0, &font->m_impl->face) != 0) {
        Log::Error("Font file could not be read: " + path);
        return nullptr;
    }
    FT_Face f = font->m_impl->face;
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    FT_Stroker_New(lib, &font->m_impl->stroker);
    float em = float(f->units_per_EM > 0 ? f->units_per_EM : 2048);
    font->m_ascender = float(f->ascender) / em;
    font->m_descender = float(f->descender) / em;
    font->m_lineHeight = float(f->height) / em;
    font->m_atlas = std::make_shared<UITexture>(kAtlasWidth, 256);
    return font;
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t cp) const { return FT_Get_Char_Index(m_impl->face, FT_ULong(cp)) != 0; }

float Font::Advance(char32_t cp) const {
    auto it = m_advances.find(cp);
    if (it != m_advances.end()) return it->second;
    FT_Face f = m_impl->face;
    float adv = 0;
    FT_UInt index = FT_Get_Char_Index(f, FT_ULong(cp));
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE) == 0)
        adv = float(f->glyph->advance.x) / float(f->units_per_EM > 0 ? f->units_per_EM : 2048);
    m_advances.emplace(cp, adv);
    return adv;
}

int Font::RasterSize(float pixels) {
    int p = int(std::ceil(std::max(pixels, 4.0f)));
    int step = p <= 32 ? 2 : p <= 64 ? 4 : p <= 128 ? 8 : 16;
    p = (p + step - 1) / step * step;
    return std::min(p, 256);
}

bool Font::Pack(int w, int h, int& x, int& y) {
    w += kPadding;
    h += kPadding;
    if (w > m_atlas->width()) return false;
    if (m_shelfX + w > m_atlas->width()) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    while (m_shelfY + h > m_atlas->height()) {
        if (m_atlas->height() * 2 > kAtlasMaxHeight) return false;
        m_atlas->Resize(m_atlas->width(), m_atlas->height() * 2);
        ++s_atlasEpoch;
    }
    x = m_shelfX + 1;
    y = m_shelfY + 1;
    m_shelfX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

const GlyphBitmap& Font::Glyph(char32_t cp, int pixelSize, int outline) {
    uint64_t key = Key(cp, pixelSize, outline);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;

    GlyphBitmap g;
    g.pixelSize = pixelSize;
    FT_Face f = m_impl->face;
    if (m_impl->currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixelSize));
        m_impl->currentSize = pixelSize;
    }
    FT_UInt index = FT_Get_Char_Index(f, FT_ULong(cp));
    FT_Glyph glyph = nullptr;
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING) == 0 && FT_Get_Glyph(f->glyph, &glyph) == 0) {
        if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Stroker_Set(m_impl->stroker, FT_Fixed(outline * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_Stroke(&glyph, m_impl->stroker, 1);
        }
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
            const FT_Bitmap& bm = bg->bitmap;
            int w = int(bm.width), h = int(bm.rows);
            int x = 0, y = 0;
            if (w > 0 && h > 0) {
                if (!Pack(w, h, x, y)) {
                    // The atlas is full: start afresh; glyphs are fetched again as labels draw.
                    Log::Warning("Glyph atlas full; cleared");
                    m_glyphs.clear();
                    ++s_atlasEpoch;
                    m_shelfX = m_shelfY = m_shelfHeight = 0;
                    std::fill(m_atlas->EditPixels().begin(), m_atlas->EditPixels().end(), uint8_t(0));
                    Pack(w, h, x, y);
                }
                std::vector<uint8_t>& px = m_atlas->EditPixels();
                int aw = m_atlas->width();
                for (int row = 0; row < h; ++row) {
                    // FreeType rows run top-down; atlas rows bottom-up.
                    const uint8_t* src = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
                    uint8_t* dst = &px[(size_t(y + h - 1 - row) * size_t(aw) + size_t(x)) * 4];
                    for (int col = 0; col < w; ++col) std::memset(dst + col * 4, src[col], 4);
                }
                g.x = x;
                g.y = y;
                g.width = w;
                g.height = h;
            }
            g.left = float(bg->left);
            g.top = float(bg->top);
        }
    }
    if (glyph) FT_Done_Glyph(glyph);
    return m_glyphs.emplace(key, g).first->second;
}

}  // namespace rd
