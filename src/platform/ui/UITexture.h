#pragma once
// RGBA8 pixels owned by the interface (sprites, the glyph atlas) for the renderer to upload.
//
// Layout: row 0 is the bottom row (v = 0), so the buffer uploads to GL as it is. Pixels are
// premultiplied by alpha: draw with blending (ONE, ONE_MINUS_SRC_ALPHA).
// The renderer uploads when `dirty` is set, clears it, and keeps its own texture name in
// `gpuId` (0 = not uploaded). `onRelease` (set once by the renderer) hears of every texture
// that dies with a non-zero gpuId so the GPU copy can be freed.
#include <cstdint>
#include <functional>
#include <vector>

namespace rd {

class UITexture {
public:
    UITexture(int width, int height);
    ~UITexture();
    UITexture(const UITexture&) = delete;
    UITexture& operator=(const UITexture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    /// Write access; marks the texture dirty.
    std::vector<uint8_t>& EditPixels() {
        dirty = true;
        return m_pixels;
    }
    /// Resizes, keeping the old pixels at the bottom-left corner.
    void Resize(int width, int height);
    /// Premultiplied RGBA at (x, y); (0, 0) is bottom-left. Out-of-range reads are clear.
    void GetPixel(int x, int y, uint8_t out[4]) const;

    bool dirty = true;
    bool linearFilter = true;
    uint64_t gpuId = 0;

    static inline std::function<void(uint64_t gpuId)> onRelease;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
};

}  // namespace rd
