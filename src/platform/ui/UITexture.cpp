/*
 * Fills a CPU pixel buffer lazily: readers and writers of the contents go through Paint() first,
 * and m_unpainted tells it whether there is still work to do. PaintLater stores a painter and
 * drops the buffer, TakePixels empties it again while that painter is kept, and Resize makes the
 * pixels permanent by dropping the painter.
 */
#include "platform/ui/UITexture.h"

#include <algorithm>
#include <cstring>

namespace rd {

// The cleared buffer is made on first access: a picture measured but never drawn (every picture
// of a run that shows nothing) holds no pixels.
UITexture::UITexture(int width, int height, bool coverage)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_coverage(coverage), m_unpainted(true) {}

UITexture::~UITexture() {
    if (gpuId != 0 && onRelease) onRelease(gpuId);
}

void UITexture::PaintLater(std::function<void(std::vector<uint8_t>&)> paint) {
    if (!paint) {
        Paint();
        m_painter = nullptr;
        return;
    }
    m_painter = std::move(paint);
    // Swapping with a temporary frees the storage, which clear() would keep as capacity.
    std::vector<uint8_t>().swap(m_pixels);
    m_unpainted = true;
}

std::vector<uint8_t> UITexture::TakePixels() {
    Paint();
    if (!m_painter) return m_pixels;
    std::vector<uint8_t> out;
    out.swap(m_pixels);
    m_unpainted = true;
    return out;
}

void UITexture::Paint() const {
    if (!m_unpainted) return;
    // Lowered before the painter runs, so a painter that reads this texture does not call itself
    // again.
    m_unpainted = false;
    std::vector<uint8_t> out;
    if (m_painter) m_painter(out);
    // A painter that gives another size leaves the texture cleared rather than misread.
    const size_t bytes = size_t(m_width) * size_t(m_height) * size_t(bytesPerPixel());
    if (out.size() == bytes)
        m_pixels.swap(out);
    else
        m_pixels.assign(bytes, 0);
}

void UITexture::Resize(int width, int height) {
    // A waiting painter runs now, at the old size, so there are pixels to copy; it is dropped
    // afterwards because its output would have the old byte count.
    Paint();
    m_painter = nullptr;
    width = std::max(width, 1);
    height = std::max(height, 1);
    const size_t bpp = size_t(bytesPerPixel());
    std::vector<uint8_t> next(size_t(width) * size_t(height) * bpp, 0);
    int rows = std::min(height, m_height);
    size_t rowBytes = size_t(std::min(width, m_width)) * bpp;
    // Copied row by row because the stride changes: going from 2 to 4 RGBA pixels wide moves row 1
    // from byte 8 to byte 16.
    for (int y = 0; y < rows; ++y)
        std::memcpy(&next[size_t(y) * size_t(width) * bpp], &m_pixels[size_t(y) * size_t(m_width) * bpp],
                    rowBytes);
    m_pixels = std::move(next);
    m_width = width;
    m_height = height;
    dirty = true;
}

void UITexture::GetPixel(int x, int y, uint8_t out[4]) const {
    Paint();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    const size_t at = size_t(y) * size_t(m_width) + size_t(x);
    if (m_coverage)
        std::memset(out, m_pixels[at], 4);
    else
        std::memcpy(out, &m_pixels[at * 4], 4);
}

}  // namespace rd
