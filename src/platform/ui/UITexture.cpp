#include "platform/ui/UITexture.h"

#include <algorithm>
#include <cstring>

namespace rd {

UITexture::UITexture(int width, int height)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_pixels(size_t(m_width) * size_t(m_height) * 4, 0) {}

UITexture::~UITexture() {
    if (gpuId != 0 && onRelease) onRelease(gpuId);
}

void UITexture::PaintLater(std::function<void(std::vector<uint8_t>&)> paint) {
    Paint();
    m_paint = std::move(paint);
    if (m_paint) std::vector<uint8_t>().swap(m_pixels);
}

void UITexture::Paint() const {
    if (!m_paint) return;
    auto paint = std::move(m_paint);
    m_paint = nullptr;
    std::vector<uint8_t> out;
    paint(out);
    // A painter that gives another size leaves the texture cleared rather than misread.
    const size_t bytes = size_t(m_width) * size_t(m_height) * 4;
    if (out.size() == bytes)
        m_pixels.swap(out);
    else
        m_pixels.assign(bytes, 0);
}

void UITexture::Resize(int width, int height) {
    Paint();
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<uint8_t> next(size_t(width) * size_t(height) * 4, 0);
    int rows = std::min(height, m_height);
    size_t rowBytes = size_t(std::min(width, m_width)) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(&next[size_t(y) * size_t(width) * 4], &m_pixels[size_t(y) * size_t(m_width) * 4],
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
    std::memcpy(out, &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4], 4);
}

}  // namespace rd
