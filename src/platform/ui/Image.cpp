/*
 * Turns images into quads and triangles in local rectangle space, choosing the shape from the
 * image type: a plain quad, a nine-part sliced frame, or a partial fill that is either a cropped
 * quad or a radial fan. The rectangle is first fitted to the sprite's aspect where asked, and the
 * shape is then cut from that result. Positions and texture coordinates are cut by the same
 * fractions, so a partial fill reveals the picture rather than squeezing it. Raw images take a
 * texture directly and may draw a render texture instead.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace rd {
namespace {

// Maps a point of the rectangle linearly to the uv range (x, y to z, w). A side of zero length
// gives the range's start instead of a division by zero.
Vector2 UvAt(const Rect& r, const Vector4& uv, const Vector2& p) {
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
}

void AddSliced(UIGeometry& out, const Rect& r, const Sprite& s, float ppu, bool fillCenter,
               const Color& color) {
    // Borders are ordered left, bottom, right, top.
    float l = s.border.x * ppu, b = s.border.y * ppu, rt = s.border.z * ppu, t = s.border.w * ppu;
    // Borders larger than the rectangle shrink together so the corners still meet.
    if (l + rt > r.width && l + rt > 0) {
        // Left and right borders of 30 in a width of 40 give k = 2/3, so each becomes 20 and the
        // middle column closes up.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // Texture coordinates per sprite pixel. For a sprite 100 wide spanning u 0 to 0.5 this is
    // 0.005, so a border of 20 ends at u 0.1. The unscaled border is used, as the multiplier and
    // shrinking change only the drawn size.
    float su = s.size.x > 0 ? (s.uv.z - s.uv.x) / s.size.x : 0;
    float sv = s.size.y > 0 ? (s.uv.w - s.uv.y) / s.size.y : 0;
    float us[4] = {s.uv.x, s.uv.x + s.border.x * su, s.uv.z - s.border.z * su, s.uv.z};
    float vs[4] = {s.uv.y, s.uv.y + s.border.y * sv, s.uv.w - s.border.w * sv, s.uv.w};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            // A border of 0 leaves cells without area, which need no quad.
            if (cell.width <= 0 || cell.height <= 0) continue;
            out.AddRect(cell, {us[ix], vs[iy], us[ix + 1], vs[iy + 1]}, color, s.texture.get());
        }
}

// A point on the boundary of the square [-1, 1]² in direction `angle` (radians).
Vector2 SquareBoundary(float angle) {
    Vector2 d(std::cos(angle), std::sin(angle));
    // Dividing by the larger component puts that one at ±1: 45° gives (1, 1), a corner.
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return d / m;
}

// Radial fill: a fan around the centre, cut at the square's corners so every piece is a
// straight-edged triangle. Worked in the unit square, so the filled area is exactly the fraction.
void AddRadial(UIGeometry& out, const Rect& r, const Vector4& uv, float amount, int origin, bool clockwise,
               const Color& color, UITexture* texture) {
    if (amount <= 0) return;
    // Origins 0 to 3 start at the middle of the bottom, right, top and left side; other values are
    // clamped.
    static constexpr float kOriginAngle[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
    float start = kOriginAngle[std::clamp(origin, 0, 3)];
    float sweep = amount * 2 * Mathf::PI * (clockwise ? -1.0f : 1.0f);
    float end = start + sweep;
    // Corner angles crossed by the sweep split the fan.
    float cuts[8];
    int n = 0;
    cuts[n++] = start;
    float step = Mathf::PI / 2;
    // The nearest corner in the direction of travel. A clockwise quarter from the top runs from
    // 90° to 0° and meets the corner at 45°, giving two triangles.
    float firstCorner = clockwise ? std::floor((start - Mathf::PI / 4) / step) * step + Mathf::PI / 4
                                  : std::ceil((start - Mathf::PI / 4) / step) * step + Mathf::PI / 4;
    if (std::abs(firstCorner - start) < 1e-6f) firstCorner += clockwise ? -step : step;
    for (float a = firstCorner; clockwise ? a > end : a < end; a += clockwise ? -step : step) cuts[n++] = a;
    cuts[n++] = end;
    Vector2 center = r.center();
    Vector2 half = r.size() * 0.5f;
    auto toLocal = [&](const Vector2& unit) { return center + unit * half; };
    for (int i = 0; i + 1 < n; ++i) {
        Vector2 p[3] = {center, toLocal(SquareBoundary(cuts[i])), toLocal(SquareBoundary(cuts[i + 1]))};
        // Swapping keeps the same winding for both directions, as a counter-clockwise sweep lists
        // its points the other way round.
        if (!clockwise) std::swap(p[1], p[2]);
        Vector2 t[3] = {UvAt(r, uv, p[0]), UvAt(r, uv, p[1]), UvAt(r, uv, p[2])};
        out.AddTriangle(p, t, color, texture);
    }
}

}  // namespace

void Image::SetSprite(SpritePtr s, bool nativeSize) {
    sprite = std::move(s);
    // Clearing the sprite leaves the size as it was, even with nativeSize set.
    if (nativeSize && sprite)
        if (RectTransform* rt = rectTransform()) rt->SetSizeDelta(sprite->size);
}

void Image::PopulateGeometry(UIGeometry& out, const UIPopulateContext&) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Color& c = color();
    UITexture* tex = sprite ? sprite->texture.get() : nullptr;
    Vector4 uv = sprite ? sprite->uv : Vector4(0, 0, 1, 1);
    if (preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0 && type != ImageType::Sliced) {
        float aspect = sprite->size.x / sprite->size.y;
        Vector2 c0 = r.center();
        // The side that is too long is shortened and the result centred: a 200×100 sprite in a
        // 300×300 rectangle is drawn 300×150, 75 up from the bottom.
        if (r.width / std::max(r.height, 1e-6f) > aspect)
            r.width = r.height * aspect;
        else
            r.height = r.width / aspect;
        r.x = c0.x - r.width * 0.5f;
        r.y = c0.y - r.height * 0.5f;
    }
    switch (type) {
        case ImageType::Simple:
            out.AddRect(r, uv, c, tex);
            break;
        case ImageType::Sliced:
            if (sprite && (sprite->border.x + sprite->border.y + sprite->border.z + sprite->border.w) > 0)
                AddSliced(out, r, *sprite, pixelsPerUnitMultiplier, fillCenter, c);
            else
                out.AddRect(r, uv, c, tex);
            break;
        case ImageType::Filled: {
            float f = m_fillAmount;
            if (f <= 0) break;
            if (fillMethod == FillMethod::Radial360) {
                AddRadial(out, r, uv, f, fillOrigin, fillClockwise, c, tex);
                break;
            }
            Rect part = r;
            Vector4 puv = uv;
            if (fillMethod == FillMethod::Horizontal) {
                // With width 200 and fill 0.25 the quad is 50 wide. Origin 1 keeps the right end,
                // starting 150 in and at u 0.75 of a full range; any other origin keeps the left
                // end.
                part.width = r.width * f;
                float du = (uv.z - uv.x) * f;
                if (fillOrigin == 1) {
                    part.x = r.x + r.width - part.width;
                    puv.x = uv.z - du;
                } else {
                    puv.z = uv.x + du;
                }
            } else {
                // The same cut along the height: origin 1 keeps the top, any other the bottom.
                part.height = r.height * f;
                float dv = (uv.w - uv.y) * f;
                if (fillOrigin == 1) {
                    part.y = r.y + r.height - part.height;
                    puv.y = uv.w - dv;
                } else {
                    puv.w = uv.y + dv;
                }
            }
            out.AddRect(part, puv, c, tex);
            break;
        }
    }
}

void RawImage::PopulateGeometry(UIGeometry& out, const UIPopulateContext&) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // uvRect holds a corner and a size, while quads take two corners: (0.25, 0, 0.5, 1) becomes
    // (0.25, 0, 0.75, 1).
    Vector4 uv(uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w);
    out.AddRect(rt->rect(), uv, color(), texture ? nullptr : uiTexture.get());
    // A render texture takes precedence over uiTexture. It is set on the last quad, so this must
    // directly follow the AddRect that appended it.
    if (texture) out.quads.back().renderTexture = texture.get();
}

}  // namespace rd
