/*
 * Keeps an image's pixels in one of three states: its own RGBA array, a borrowed buffer, or
 * dropped once the device holds a copy. SetPixels, SetPixel and Resize first go through OwnPixels,
 * which brings dropped pixels back and turns a borrowed buffer into a private array. Content
 * changes raise the version. PrepareUpload and FinishUpload bracket an upload, and FinishUpload
 * frees pixels only when a refill function can give them back.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace rd {

Texture2D::Texture2D(int width, int height) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_pixels.assign(size_t(m_width) * size_t(m_height) * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, const uint8_t* rgba) {
    auto t = std::make_shared<Texture2D>(width, height);
    if (rgba) t->SetPixels(0, 0, width, height, rgba);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path, std::string& error, bool premultiply) {
    int w = 0, h = 0, n = 0;
    // stb_image gives the top row first by default, while row 0 here is the bottom one. This
    // variant of the call sets the flip for the current thread only.
    stbi_set_flip_vertically_on_load_thread(1);
    uint8_t* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "cannot read image '" + path +
                "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return nullptr;
    }
    if (premultiply)
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
            // Adding 127 rounds to the nearest value: colour 201 at alpha 128 gives 25855 / 255 =
            // 101, where plain division would give 100.
            uint8_t* p = data + i * 4;
            for (int c = 0; c < 3; ++c) p[c] = uint8_t((unsigned(p[c]) * p[3] + 127) / 255);
        }
    auto t = FromPixels(w, h, data);
    stbi_image_free(data);
    return t;
}

void Texture2D::Borrow(int width, int height, const uint8_t* rgba, bool coverage) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_borrowed = rgba;
    m_coverage = rgba && coverage;
    m_dropped = false;
    if (rgba)
        std::vector<uint8_t>().swap(m_pixels);
    else
        m_pixels.assign(size_t(m_width) * size_t(m_height) * 4, 0);
    ++m_version;
}

void Texture2D::OwnPixels() {
    // Dropped pixels must return before a partial write, or the rest of the image would be lost.
    PrepareUpload();
    if (!m_borrowed) return;
    const size_t count = size_t(m_width) * size_t(m_height);
    if (m_coverage) {
        // Its own pixels are RGBA: each coverage byte becomes premultiplied white.
        m_pixels.resize(count * 4);
        // Coverage 128 becomes the four bytes 128, 128, 128, 128.
        for (size_t i = 0; i < count; ++i) std::memset(&m_pixels[i * 4], m_borrowed[i], 4);
    } else {
        m_pixels.assign(m_borrowed, m_borrowed + count * 4);
    }
    m_borrowed = nullptr;
    m_coverage = false;
}

void Texture2D::SetPixels(int x, int y, int w, int h, const uint8_t* rgba) {
    OwnPixels();
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(m_width, x + w), y1 = std::min(m_height, y + h);
    // A negative width would turn into a huge size_t in the memcpy. An empty row range needs no
    // test, as the loop then does not run.
    if (x1 <= x0) return;
    for (int row = y0; row < y1; ++row) {
        // Skips the source pixels that were clipped off at the left and bottom: a block 5 wide at
        // x = -2 skips 2 pixels in each row and copies 3.
        const uint8_t* src = rgba + (size_t(row - y) * size_t(w) + size_t(x0 - x)) * 4;
        std::memcpy(&m_pixels[(size_t(row) * size_t(m_width) + size_t(x0)) * 4], src, size_t(x1 - x0) * 4);
    }
    ++m_version;
}

void Texture2D::SetPixel(int x, int y, const uint8_t rgba[4]) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    OwnPixels();
    std::memcpy(&m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4], rgba, 4);
    ++m_version;
}

void Texture2D::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Has to run before the size changes, because it uses the current width and height to count
    // the pixels it copies.
    OwnPixels();
    std::vector<uint8_t> old;
    old.swap(m_pixels);
    int ow = m_width, oh = m_height;
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * size_t(height) * 4, 0);
    // The old width is passed whole because it is also the source's row stride; SetPixels clips it
    // to the new width. Going from 4 x 4 to 2 x 8 copies two pixels from each of four rows.
    // SetPixels also raises the version.
    SetPixels(0, 0, ow, std::min(oh, height), old.data());
}

void Texture2D::Adopt(int width, int height, std::vector<uint8_t>&& rgba) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_borrowed = nullptr;
    m_coverage = false;
    m_dropped = false;
    const size_t bytes = size_t(m_width) * size_t(m_height) * 4;
    if (rgba.size() == bytes)
        m_pixels.swap(rgba);
    else
        m_pixels.assign(bytes, 0);
    ++m_version;
}

void Texture2D::KeepOnDeviceOnly(std::function<void(Texture2D&)> refill) {
    // Pixels already dropped are brought back with the old refill before it is replaced; a null
    // refill could not restore them afterwards.
    PrepareUpload();
    m_refill = std::move(refill);
}

// The device sees textures as const; the pixels it puts back and frees are the object's own
// storage, never a const object's (textures are made with make_shared).
void Texture2D::PrepareUpload() const {
    if (!m_dropped) return;
    Texture2D& self = const_cast<Texture2D&>(*this);
    // Cleared before the refill runs, since a writer called there re-enters this method through
    // OwnPixels and must return at once.
    self.m_dropped = false;
    const uint32_t version = m_version;
    const int width = m_width, height = m_height;
    if (m_refill) m_refill(self);
    // A refill that changed the size or left no pixels is overruled: the texture returns to its
    // former size, cleared.
    if (self.m_width != width || self.m_height != height || (!self.m_borrowed && self.m_pixels.empty())) {
        self.m_width = width;
        self.m_height = height;
        self.m_borrowed = nullptr;
        self.m_coverage = false;
        self.m_pixels.assign(size_t(width) * size_t(height) * 4, 0);
    }
    // The refill puts back the same image, so the version changes it caused are undone and do not
    // count as new content.
    self.m_version = version;
}

void Texture2D::FinishUpload() const {
    if (!m_refill || m_dropped) return;
    Texture2D& self = const_cast<Texture2D&>(*this);
    std::vector<uint8_t>().swap(self.m_pixels);
    self.m_borrowed = nullptr;
    self.m_coverage = false;
    self.m_dropped = true;
}

}  // namespace rd
