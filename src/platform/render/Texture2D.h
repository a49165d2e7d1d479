#pragma once
// RGBA8 pixels in memory (or a borrowed buffer of one coverage byte a pixel), uploaded by the
// device on first use and after Apply().
// Row 0 is the bottom row (v = 0), as GL stores textures; PNG files are flipped on load to match.
// Pixels drawn by the 2D overlay are expected premultiplied by alpha.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace rd {

class Texture2D final : public Texture {
public:
    /// A cleared (transparent black) texture.
    Texture2D(int width, int height);
    /// From width × height × 4 bytes, bottom row first.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, const uint8_t* rgba);
    /// Loads a PNG (or any format stb_image reads); null with `error` set on failure.
    /// With `premultiply` the colour channels are multiplied by alpha.
    static std::shared_ptr<Texture2D> LoadPNG(const std::string& path, std::string& error,
                                              bool premultiply = false);

    /// The texture's own pixels; empty while it borrows another buffer.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    /// What the device uploads: the borrowed buffer if there is one, else the own pixels.
    const uint8_t* data() const { return m_borrowed ? m_borrowed : m_pixels.data(); }
    /// Uploads from `rgba` (width × height × 4 bytes, bottom row first) instead of a copy of its
    /// own, so an image that already lives in memory is not kept twice. The owner of `rgba`
    /// keeps it alive and unchanged until the next Borrow, or calls Borrow again when it moves
    /// or changes. Writing pixels afterwards takes a private copy first.
    /// With `coverage` the buffer holds one byte a pixel, drawn as premultiplied white
    /// (c, c, c, c): a glyph atlas at a quarter of the size.
    void Borrow(int width, int height, const uint8_t* rgba, bool coverage = false);
    bool borrowing() const { return m_borrowed != nullptr; }
    /// What data() holds: one coverage byte a pixel (a borrowed coverage buffer), else RGBA.
    bool coverage() const { return m_coverage; }
    /// Writes a block of w × h pixels (bottom row first) at (x, y); clipped to the texture.
    void SetPixels(int x, int y, int w, int h, const uint8_t* rgba);
    void SetPixel(int x, int y, const uint8_t rgba[4]);
    /// Changes the size, keeping the old pixels at the bottom-left corner.
    void Resize(int width, int height);
    /// Schedules an upload of the changed pixels.
    void Apply() { ++m_version; }
    /// Takes `rgba` (width × height × 4 bytes, bottom row first) as its own pixels, without a
    /// copy; a buffer of another size leaves the texture cleared.
    void Adopt(int width, int height, std::vector<uint8_t>&& rgba);

    /// The device frees the pixels once it holds its own copy; `refill` gives the same pixels
    /// again (Adopt, SetPixels or Borrow) whenever the device needs them once more: a new GL
    /// context, an Apply. Null keeps them.
    void KeepOnDeviceOnly(std::function<void(Texture2D&)> refill);
    bool holdsPixels() const { return !m_dropped; }
    /// For the device: before an upload (puts dropped pixels back) and after one.
    void PrepareUpload() const;
    void FinishUpload() const;

private:
    void OwnPixels();

    std::vector<uint8_t> m_pixels;
    const uint8_t* m_borrowed = nullptr;
    bool m_coverage = false;
    std::function<void(Texture2D&)> m_refill;
    bool m_dropped = false;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace rd
