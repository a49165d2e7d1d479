#pragma once
// RGBA8 pixels owned by the interface (sprites, the glyph atlas) for the renderer to upload; a
// coverage texture (the glyph atlas) holds one byte a pixel instead, read as (c, c, c, c).
//
// Layout: row 0 is the bottom row (v = 0), so the buffer uploads to GL as it is. Pixels are
// premultiplied by alpha: draw with blending (ONE, ONE_MINUS_SRC_ALPHA).
// The renderer uploads when `dirty` is set, clears it, and keeps its own texture name in
// `gpuId` (0 = not uploaded). `onRelease` (set once by the renderer) hears of every texture
// that dies with a non-zero gpuId so the GPU copy can be freed.
// A texture may be painted later (PaintLater): it reads as painted from its first pixel access
// on, so a picture nobody shows is never painted. Such a texture can hand its pixels over
// (TakePixels) and paints them again when they are asked for once more.
#include <cstdint>
#include <functional>
#include <vector>

namespace rd {

class UITexture {
public:
    UITexture(int width, int height, bool coverage = false);
    ~UITexture();
    UITexture(const UITexture&) = delete;
    UITexture& operator=(const UITexture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool coverage() const { return m_coverage; }
    /// 1 for a coverage texture, else 4.
    int bytesPerPixel() const { return m_coverage ? 1 : 4; }
    const std::vector<uint8_t>& pixels() const {
        Paint();
        return m_pixels;
    }
    /// Write access; marks the texture dirty (and no longer its painter's).
    std::vector<uint8_t>& EditPixels() {
        Paint();
        m_painter = nullptr;
        dirty = true;
        return m_pixels;
    }
    /// `paint` fills the pixels (width × height × bytesPerPixel, as laid out here) on first use;
    /// until then the texture holds no pixel buffer.
    void PaintLater(std::function<void(std::vector<uint8_t>&)> paint);
    bool painted() const { return !m_unpainted; }
    /// Painted by a painter that can paint it again (nothing edited or resized it since).
    bool repaintable() const { return bool(m_painter); }
    /// The pixels, handed over: a repaintable texture forgets them (and paints them again on
    /// the next access); any other gives a copy.
    std::vector<uint8_t> TakePixels();
    /// Resizes, keeping the old pixels at the bottom-left corner.
    void Resize(int width, int height);
    /// Premultiplied RGBA at (x, y); (0, 0) is bottom-left. Out-of-range reads are clear.
    void GetPixel(int x, int y, uint8_t out[4]) const;

    bool dirty = true;
    bool linearFilter = true;
    uint64_t gpuId = 0;

    static inline std::function<void(uint64_t gpuId)> onRelease;

private:
    void Paint() const;

    int m_width;
    int m_height;
    bool m_coverage;
    mutable std::vector<uint8_t> m_pixels;
    std::function<void(std::vector<uint8_t>&)> m_painter;
    mutable bool m_unpainted;  ///< no pixel buffer yet: painted (or cleared) on first access
};

}  // namespace rd
