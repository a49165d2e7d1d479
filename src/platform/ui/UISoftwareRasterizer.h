#pragma once
// Draws a UIDrawList on the CPU, exactly as the GPU renderer is asked to (premultiplied blend,
// bilinear sampling, clip rectangles), for headless screenshots and tests. Render-texture quads,
// which only the renderer can fill, come out as flat grey.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rd {

class UIDrawList;

class UIRasterImage {
public:
    UIRasterImage(int width, int height, const Color& clear = Color(0, 0, 0, 1));

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Premultiplied colour at (x, y), origin bottom-left.
    Color Pixel(int x, int y) const;
    /// Straight (not premultiplied) colour, as a PNG shows it.
    Color StraightPixel(int x, int y) const;

    void Draw(const UIDrawList& list);
    /// Writes the image as PNG (top row first); false on failure.
    bool WritePng(const std::string& path) const;

private:
    int m_width, m_height;
    std::vector<Vector4> m_px;  ///< premultiplied, rows bottom-up
};

}  // namespace rd
