/*
 * Turns code points into em-based metrics and into bitmaps packed in atlas pages, with FreeType
 * reading the outlines. A fetch looks in the glyph map first; on a miss it rasterises, finds room,
 * copies the rows in and caches the entry. Room is sought in the existing pages, then in a new
 * page, then by emptying the page longest out of use, then by repacking. Frame stamps on glyphs
 * and pages decide what may be dropped, so text on screen has to be fetched each frame. Moving
 * glyphs or changing a page's height bumps the atlas epoch.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_MODULE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/assets/AssetFiles.h"
#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"

namespace rd {
namespace {

constexpr int kPadding = 2;  // keeps bilinear sampling from bleeding between glyphs

// FreeType's memory comes from the block pool: rasterising a glyph the first time (a label
// scaling through sizes) makes and frees the same small blocks again and again. FreeType zeroes
// what it asks to be zeroed itself.
void* FtAlloc(FT_Memory, long size) {
    // A request of zero bytes still asks for one, so the pool is not handed a size of 0.
    return BlockPool::Shared().Allocate(size_t(std::max(size, 1L)));
}
void FtFree(FT_Memory, void* block) {
    BlockPool::Shared().Free(block);
}
void* FtRealloc(FT_Memory, long current, long size, void* block) {
    void* p = BlockPool::Shared().Allocate(size_t(std::max(size, 1L)));
    if (!p) return nullptr;  // FreeType keeps the old block
    if (block) {
        // Copies the smaller of the two sizes: growing must not read past the old block, shrinking
        // must not write past the new one.
        std::memcpy(p, block, size_t(std::max(0L, std::min(current, size))));
        BlockPool::Shared().Free(block);
    }
    return p;
}

FT_Library Library() {
    // FreeType keeps the pointer to this record for as long as the library exists, so it has to be
    // static too.
    static FT_MemoryRec_ memory{nullptr, &FtAlloc, &FtFree, &FtRealloc};
    // Runs once; a failed start is remembered as null, and each later Load then returns null
    // without trying again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_New_Library(&memory, &l) != 0) {
            Log::Error("FreeType could not start");
            return l;
        }
        // FT_New_Library, needed to pass our own allocator, starts without font drivers or
        // renderers, so they are registered here.
        FT_Add_Default_Modules(l);
        FT_Set_Default_Properties(l);
        return l;
    }();
    return lib;
}

// Packs the code point into the high 32 bits, the size into the next 16 and the outline into the
// low 16. 'A' (0x41) at size 32 with outline 2 gives 0x4100200002. Sizes or outlines of 65536 and
// more would wrap onto other keys.
uint64_t Key(char32_t cp, int size, int outline) {
    return (uint64_t(cp) << 32) | (uint64_t(uint32_t(size) & 0xFFFF) << 16) |
           uint64_t(uint32_t(outline) & 0xFFFF);
}

}  // namespace

struct Font::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads the face from here for its whole life
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int currentSize = 0;
    // The face goes before `bytes`, which is freed only after this body has run; FreeType still
    // needs the data while closing the face.
    ~Impl() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<Font> Font::Default() {
    // The result is kept for the whole run, a null from a failed load included.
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
    // The early return is enough on failure: dropping `font` destroys Impl, which skips the
    // handles still null.
    if (!AssetFiles::ReadAll(path, bytes, error) ||
        FT_New_Memory_Face(lib, bytes.data(), FT_Long(bytes.size()), 0, &font->m_impl->face) != 0) {
        Log::Error("Font file could not be read: " + path);
        return nullptr;
    }
    FT_Face f = font->m_impl->face;
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    FT_Stroker_New(lib, &font->m_impl->stroker);
    // Room for the glyphs of a run's labels at their sizes, so filling does not rehash.
    font->m_glyphs.reserve(2048);
    font->m_advances.reserve(256);
    // Design units divided by units per em give em metrics: an ascender of 1536 in a 2048-unit
    // font becomes 0.75. The fallback avoids dividing by zero for a face that reports no em size.
    float em = float(f->units_per_EM > 0 ? f->units_per_EM : 2048);
    font->m_ascender = float(f->ascender) / em;
    font->m_descender = float(f->descender) / em;
    font->m_lineHeight = float(f->height) / em;
    return font;
}

// Defined here rather than in the header because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

bool Font::HasGlyph(char32_t cp) const {
    // FreeType returns index 0 for a code point that the charmap does not hold.
    return FT_Get_Char_Index(m_impl->face, FT_ULong(cp)) != 0;
}

float Font::Advance(char32_t cp) const {
    auto it = m_advances.find(cp);
    if (it != m_advances.end()) return it->second;
    FT_Face f = m_impl->face;
    float adv = 0;
    FT_UInt index = FT_Get_Char_Index(f, FT_ULong(cp));
    // Unscaled loading gives the advance in design units and does not depend on the pixel size
    // Glyph last set. 1024 units of 2048 become 0.5 em. If loading fails, 0 is cached.
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE) == 0)
        adv = float(f->glyph->advance.x) / float(f->units_per_EM > 0 ? f->units_per_EM : 2048);
    m_advances.emplace(cp, adv);
    return adv;
}

int Font::RasterSize(float pixels) {
    int p = int(std::ceil(std::max(pixels, 4.0f)));
    // Steps widen with size, so a label scaling smoothly needs few rasters: 21.3 gives 22, 33
    // gives 36, 70 gives 72 and 130 gives 144. The result stays between 4 and 256.
    int step = p <= 32 ? 2 : p <= 64 ? 4 : p <= 128 ? 8 : 16;
    p = (p + step - 1) / step * step;
    return std::min(p, 256);
}

// Places a bitmap on the page's current shelf, a row filled left to right, or opens a new shelf
// above it. The padding leaves a free pixel on each side, hence the +1 in the position returned.
bool Font::PackInto(Page& page, int w, int h, int& x, int& y) {
    w += kPadding;
    h += kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    // Works on copies, so a bitmap that does not fit leaves the page's shelf state untouched and
    // the caller can try another page.
    int shelfX = page.shelfX, shelfY = page.shelfY, shelfHeight = page.shelfHeight;
    if (shelfX + w > kPageSize) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h > kPageSize) return false;
    // The page grows upwards as its shelves fill; glyphs already placed keep their pixels, but
    // their v coordinates change with the height, so the atlas epoch moves.
    UITexture& texture = *page.texture;
    if (shelfY + h > texture.height()) {
        // Doubles until the shelf fits: a need of 300 rows takes a page from 128 to 512.
        int height = texture.height();
        while (height < shelfY + h) height *= 2;
        texture.Resize(kPageSize, std::min(height, kPageSize));
        ++s_atlasEpoch;
    }
    x = shelfX + 1;
    y = shelfY + 1;
    page.shelfX = shelfX + w;
    page.shelfY = shelfY;
    page.shelfHeight = std::max(shelfHeight, h);
    return true;
}

void Font::Evict(int page) {
    for (auto it = m_glyphs.begin(); it != m_glyphs.end();) {
        // Glyphs without pixels, such as a space, occupy no page although their `page` reads 0, so
        // they stay cached.
        if (it->second.page == page && it->second.width > 0)
            it = m_glyphs.erase(it);
        else
            ++it;
    }
    Page& p = m_pages[size_t(page)];
    std::vector<uint8_t>& px = p.texture->EditPixels();
    std::fill(px.begin(), px.end(), uint8_t(0));
    p.shelfX = p.shelfY = p.shelfHeight = 0;
    ++s_atlasEpoch;
}

bool Font::Place(int w, int h, int& page, int& x, int& y) {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (PackInto(m_pages[i], w, h, x, y)) {
            page = int(i);
            return true;
        }
    }
    if (int(m_pages.size()) < kMaxPages) {
        m_pages.push_back({std::make_shared<UITexture>(kPageSize, kFirstPageHeight, /*coverage=*/true)});
        page = int(m_pages.size()) - 1;
        return PackInto(m_pages.back(), w, h, x, y);
    }
    // The page longest out of use, if none of its glyphs was fetched in the last frames.
    int oldest = -1;
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (oldest < 0 || m_pages[i].lastUse < m_pages[size_t(oldest)].lastUse) oldest = int(i);
    // With kKeepFrames at 2, a page last used in frame 10 can be emptied from frame 12 on. The
    // oldest page decides for all: if it is still in use, so are the others.
    if (m_pages[size_t(oldest)].lastUse + kKeepFrames <= s_frame) {
        Evict(oldest);
        page = oldest;
        return PackInto(m_pages[size_t(oldest)], w, h, x, y);
    }
    // Glyphs in use are spread over every page: pack them tighter.
    if (!Compact()) return false;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (PackInto(m_pages[i], w, h, x, y)) {
            page = int(i);
            return true;
        }
    }
    return false;
}

bool Font::Compact() {
    using Entry = decltype(m_glyphs)::iterator;
    // Holding iterators is fine here: erasing from an unordered_map invalidates only the erased
    // element's iterator.
    std::vector<Entry> kept;
    bool dropped = false;
    for (auto it = m_glyphs.begin(); it != m_glyphs.end();) {
        GlyphBitmap& g = it->second;
        if (g.width > 0 && g.lastUse + kKeepFrames <= s_frame) {
            it = m_glyphs.erase(it);
            dropped = true;
            continue;
        }
        if (g.width > 0) kept.push_back(it);
        ++it;
    }
    // Leaves before any page is touched. With nothing dropped, repacking would only move glyphs
    // and force draw lists to be rebuilt without a clear gain.
    if (!dropped) return false;
    // Tallest first packs shelves tightly. Kept glyphs are updated in place, so references to
    // them stay valid.
    std::sort(kept.begin(), kept.end(), [](const Entry& a, const Entry& b) {
        const GlyphBitmap &ga = a->second, &gb = b->second;
        return ga.height != gb.height ? ga.height > gb.height : ga.width > gb.width;
    });
    std::vector<std::vector<uint8_t>> old(m_pages.size());
    for (size_t i = 0; i < m_pages.size(); ++i) {
        Page& p = m_pages[i];
        // The pixels are copied before the page is cleared, since a kept glyph may land on any
        // page, even over another's old place.
        old[i] = p.texture->pixels();
        std::vector<uint8_t>& px = p.texture->EditPixels();
        std::fill(px.begin(), px.end(), uint8_t(0));
        p.shelfX = p.shelfY = p.shelfHeight = 0;
        // Reset here and rebuilt below from the glyphs that land on the page, so its age matches
        // its new content.
        p.lastUse = 0;
    }
    // Only moves forward: once a page has refused a glyph, later ones are not tried there.
    size_t target = 0;
    for (const Entry& entry : kept) {
        GlyphBitmap* g = &entry->second;
        int x = 0, y = 0;
        while (target < m_pages.size() && !PackInto(m_pages[target], g->width, g->height, x, y)) ++target;
        const std::vector<uint8_t>& src = old[size_t(g->page)];
        if (target == m_pages.size()) {
            // Shelves packed tallest first nearly always hold what fitted before; what does not
            // is rasterised again when next fetched.
            m_glyphs.erase(entry);
            continue;
        }
        std::vector<uint8_t>& dst = m_pages[target].texture->EditPixels();
        const size_t rowBytes = size_t(g->width);
        for (int row = 0; row < g->height; ++row) {
            const size_t from = size_t(g->y + row) * size_t(kPageSize) + size_t(g->x);
            const size_t to = size_t(y + row) * size_t(kPageSize) + size_t(x);
            std::memcpy(&dst[to], &src[from], rowBytes);
        }
        g->x = x;
        g->y = y;
        g->page = int(target);
        m_pages[target].lastUse = std::max(m_pages[target].lastUse, g->lastUse);
    }
    ++s_atlasEpoch;
    return true;
}

const GlyphBitmap& Font::Glyph(char32_t cp, int pixelSize, int outline) {
    uint64_t key = Key(cp, pixelSize, outline);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) {
        it->second.lastUse = s_frame;
        // The page is stamped along with the glyph; otherwise Place could empty a page whose
        // glyphs are still being drawn from the cache.
        if (it->second.width > 0) m_pages[size_t(it->second.page)].lastUse = s_frame;
        return it->second;
    }

    GlyphBitmap g;
    g.pixelSize = pixelSize;
    FT_Face f = m_impl->face;
    // Setting the size makes FreeType recompute its scaling, so it is skipped while consecutive
    // glyphs share a size.
    if (m_impl->currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixelSize));
        m_impl->currentSize = pixelSize;
    }
    FT_UInt index = FT_Get_Char_Index(f, FT_ULong(cp));
    FT_Glyph glyph = nullptr;
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING) == 0 && FT_Get_Glyph(f->glyph, &glyph) == 0) {
        if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The stroker takes its radius in 1/64 pixel: an outline of 2 passes 128.
            FT_Stroker_Set(m_impl->stroker, FT_Fixed(outline * 64), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_Stroke(&glyph, m_impl->stroker, 1);
        }
        // The last argument frees the source glyph and puts the bitmap glyph in `glyph`, so one
        // FT_Done_Glyph releases whichever is held. Normal mode yields one coverage byte per
        // pixel, which the row copy relies on.
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
            const FT_Bitmap& bm = bg->bitmap;
            int w = int(bm.width), h = int(bm.rows);
            int x = 0, y = 0, page = 0;
            if (w + kPadding > kPageSize || h + kPadding > kPageSize) {
                // Kept as an empty glyph, so it is not rasterised again every frame.
                Log::Warning("Glyph bitmap of " + std::to_string(w) + "x" + std::to_string(h) +
                             " pixels is larger than an atlas page; it is not drawn");
                w = h = 0;
            } else if (!Place(w, h, page, x, y)) {
                // Not cached: it is tried again once glyphs fall out of use.
                FT_Done_Glyph(glyph);
                if (!m_warnedFull) {
                    m_warnedFull = true;
                    Log::Warning(
                        "Glyph atlas full of glyphs in use; new glyphs are not drawn until some fall out of "
                        "use");
                }
                // A shared placeholder, overwritten by the next glyph that finds no room, so
                // callers should not hold on to it.
                m_unplaced = GlyphBitmap{};
                m_unplaced.pixelSize = pixelSize;
                return m_unplaced;
            }
            if (w > 0 && h > 0) {
                Page& p = m_pages[size_t(page)];
                p.lastUse = s_frame;
                std::vector<uint8_t>& px = p.texture->EditPixels();
                const int aw = kPageSize;
                for (int row = 0; row < h; ++row) {
                    // FreeType rows run top-down; atlas rows bottom-up.
                    const uint8_t* src = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
                    // For y = 1 and h = 10, source row 0 goes to atlas row 10 and row 9 to row 1.
                    // Source rows are stepped by pitch, which may be wider than w.
                    std::memcpy(&px[size_t(y + h - 1 - row) * size_t(aw) + size_t(x)], src, size_t(w));
                }
                g.x = x;
                g.y = y;
                g.page = page;
                g.lastUse = s_frame;
                g.width = w;
                g.height = h;
            }
            g.left = float(bg->left);
            g.top = float(bg->top);
        }
    }
    if (glyph) FT_Done_Glyph(glyph);
    // Reached after a failed load too, so an empty entry is cached and the glyph is not tried
    // again on each fetch. References into the map survive later insertions and end when the entry
    // is dropped.
    return m_glyphs.emplace(key, g).first->second;
}

}  // namespace rd
