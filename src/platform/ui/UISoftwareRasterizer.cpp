/*
 * Paints a draw list into a memory image on the CPU and can save it as a PNG. Draw handles quads
 * in list order, testing each pixel centre against two triangles, sampling the texture and
 * blending over what is there. The image holds premultiplied colour throughout, with row 0 at the
 * bottom; StraightPixel undoes the premultiplication, and WritePng relies on it and flips the
 * rows.
 */
#include "platform/ui/UISoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/ui/UIDrawList.h"
#include "platform/ui/UITexture.h"

namespace rd {
namespace {

Vector4 Sample(const UITexture& t, Vector2 uv) {
    // Texel centres sit at half positions, hence the shift. In a texture 4 wide, u 0.5 gives x
    // 1.5, an even mix of texels 1 and 2.
    float x = uv.x * float(t.width()) - 0.5f, y = uv.y * float(t.height()) - 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int px, int py) {
        // Clamping repeats the border texel, since bilinear sampling reaches one texel past the
        // edge.
        px = std::clamp(px, 0, t.width() - 1);
        py = std::clamp(py, 0, t.height() - 1);
        uint8_t c[4];
        t.GetPixel(px, py, c);
        return Vector4(c[0], c[1], c[2], c[3]) / 255.0f;
    };
    if (!t.linearFilter)
        return at(int(std::floor(uv.x * float(t.width()))), int(std::floor(uv.y * float(t.height()))));
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies.
float Edge(const Vector2& a, const Vector2& b, const Vector2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Barycentric weights of p in triangle (a, b, c); false when outside or degenerate.
bool Inside(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& p, Vector3& w) {
    float area = Edge(a, b, c);
    if (std::abs(area) < 1e-9f) return false;
    // Each weight belongs to the corner opposite its edge. Dividing by the signed area makes the
    // weights positive inside for either winding, so mirrored quads draw too.
    float w0 = Edge(b, c, p) / area, w1 = Edge(c, a, p) / area, w2 = Edge(a, b, p) / area;
    if (w0 < 0 || w1 < 0 || w2 < 0) return false;
    w = {w0, w1, w2};
    return true;
}

}  // namespace

// The size is at least 1 by 1, so the clamps in Pixel always have a valid range. The clear colour
// is premultiplied to match the blending in Draw.
UIRasterImage::UIRasterImage(int width, int height, const Color& clear)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_px(size_t(m_width) * size_t(m_height),
           Vector4(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a)) {}

Color UIRasterImage::Pixel(int x, int y) const {
    const Vector4& p = m_px[size_t(std::clamp(y, 0, m_height - 1)) * size_t(m_width) +
                            size_t(std::clamp(x, 0, m_width - 1))];
    return {p.x, p.y, p.z, p.w};
}

Color UIRasterImage::StraightPixel(int x, int y) const {
    Color c = Pixel(x, y);
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
    // Otherwise a stored 0.25 at alpha 0.5 comes back as 0.5.
    if (c.a <= 0) return Color::Clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

void UIRasterImage::Draw(const UIDrawList& list) {
    for (const UIQuad& q : list.quads()) {
        Vector2 lo = q.v[0].position, hi = lo;
        for (const UIVertex& v : q.v) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        if (q.clipped) {
            lo = glm::max(lo, Vector2(q.clip.x, q.clip.y));
            hi = glm::min(hi, Vector2(q.clip.x + q.clip.width, q.clip.y + q.clip.height));
        }
        // Rounded outwards and cut to the image, so no edge pixel is missed and a quad wholly
        // outside leaves an empty loop.
        int x0 = std::max(0, int(std::floor(lo.x))), y0 = std::max(0, int(std::floor(lo.y)));
        int x1 = std::min(m_width - 1, int(std::ceil(hi.x))),
            y1 = std::min(m_height - 1, int(std::ceil(hi.y)));
        Vector4 tint(q.color.r * q.color.a, q.color.g * q.color.a, q.color.b * q.color.a, q.color.a);
        const UIVertex* v = q.v;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Vector2 p(float(x) + 0.5f, float(y) + 0.5f);
                // The rounded bounds can reach past the clip, so each centre is tested again.
                if (q.clipped && !q.clip.Contains(p)) continue;
                Vector3 w;
                Vector2 uv;
                // One pixel is drawn once even on the shared diagonal.
                if (Inside(v[0].position, v[1].position, v[2].position, p, w))
                    uv = v[0].uv * w.x + v[1].uv * w.y + v[2].uv * w.z;
                else if (Inside(v[2].position, v[3].position, v[0].position, p, w))
                    uv = v[2].uv * w.x + v[3].uv * w.y + v[0].uv * w.z;
                else
                    continue;
                // Render textures show as flat mid grey, as their contents aren't read here; a
                // quad with no texture samples white and so shows its plain tint.
                Vector4 texel = q.texture         ? Sample(*q.texture, uv)
                                : q.renderTexture ? Vector4(0.5f, 0.5f, 0.5f, 1)
                                                  : Vector4(1);
                Vector4 src = texel * tint;
                Vector4& dst = m_px[size_t(y) * size_t(m_width) + size_t(x)];
                // Premultiplied "over" blending: half-transparent red (0.5, 0, 0, 0.5) on opaque
                // white gives (1, 0.5, 0.5, 1).
                dst = src + dst * (1.0f - src.w);
            }
    }
}

bool UIRasterImage::WritePng(const std::string& path) const {
    std::vector<uint8_t> out(size_t(m_width) * size_t(m_height) * 4);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            Color c = StraightPixel(x, y);
            // PNG rows run from the top down, so in an image 4 high row 0 is written as row 3.
            uint8_t* o = &out[(size_t(m_height - 1 - y) * size_t(m_width) + size_t(x)) * 4];
            o[0] = uint8_t(std::lround(Mathf::Clamp01(c.r) * 255));
            o[1] = uint8_t(std::lround(Mathf::Clamp01(c.g) * 255));
            o[2] = uint8_t(std::lround(Mathf::Clamp01(c.b) * 255));
            o[3] = uint8_t(std::lround(Mathf::Clamp01(c.a) * 255));
        }
    return stbi_write_png(path.c_str(), m_width, m_height, 4, out.data(), m_width * 4) != 0;
}

}  // namespace rd
