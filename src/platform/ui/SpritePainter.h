#pragma once
// Drawing primitives for pictures made by code: signed distance fields of simple shapes and a
// painter that covers pixels from a field with one-pixel anti-aliasing (or a blur), blending in
// premultiplied float RGBA. Shapes are given in units of the picture's width, y up.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace rd {

class UITexture;

namespace SpritePaint {

using V2 = Vector2;

// Signed distance fields (negative inside), in the painter's units.
inline float sdCircle(V2 p, V2 c, float r) {
    return glm::length(p - c) - r;
}

inline float sdRoundBox(V2 p, V2 c, V2 half, float r) {
    V2 q = glm::abs(p - c) - half + V2(r);
    return glm::length(glm::max(q, V2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

inline float sdSegment(V2 p, V2 a, V2 b, float r) {
    V2 pa = p - a, ba = b - a;
    float h = Mathf::Clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f));
    return glm::length(pa - ba * h) - r;
}

inline float sdPolygon(V2 p, const V2* v, int n) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        V2 e = v[j] - v[i], w = p - v[i];
        V2 b = w - e * Mathf::Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// An arc of radius r around c from angle a0 to a1 (radians, counter-clockwise), thickness 2t.
inline float sdArc(V2 p, V2 c, float r, float a0, float a1, float t) {
    V2 d = p - c;
    float ang = std::atan2(d.y, d.x);
    auto inRange = [&](float a) {
        float x = std::fmod(a - a0, 2 * Mathf::PI);
        if (x < 0) x += 2 * Mathf::PI;
        return x <= a1 - a0;
    };
    if (inRange(ang)) return std::abs(glm::length(d) - r) - t;
    V2 e0 = c + r * V2(std::cos(a0), std::sin(a0)), e1 = c + r * V2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - t;
}

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Cut(float a, float b) {
    return std::max(a, -b);
}

/// Premultiplied float RGBA, rows bottom-up; shapes in units of the width.
struct Painter {
    int w, h;
    float unit;
    std::vector<Vector4> px;
    Painter(int width, int height) : w(width), h(height), unit(float(width)) {
        if (s_painting) px.assign(size_t(width) * size_t(height), Vector4(0));
    }

    /// Off in a run that shows nothing (headless): pictures keep their size and borders, and no
    /// pixel is painted. New painters follow the setting.
    static void SetPainting(bool on) { s_painting = on; }
    static bool painting() { return s_painting; }

    /// soft = 0: one-pixel anti-aliased edge; soft > 0: blurred edge of that many pixels.
    template <class Sdf, class Paint>
    void Fill(Sdf sdf, Paint paint, float soft = 0) {
        if (px.empty()) return;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                V2 p((float(x) + 0.5f) / unit, (float(y) + 0.5f) / unit);
                Blend(x, y, p, sdf(p), paint, soft);
            }
    }

    /// The same as Fill(sdf - grow, under) then Fill(sdf, over), evaluating the field once a pixel.
    template <class Sdf, class Under, class Over>
    void FillOutlined(Sdf sdf, float grow, Under under, Over over) {
        if (px.empty()) return;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                V2 p((float(x) + 0.5f) / unit, (float(y) + 0.5f) / unit);
                float d = sdf(p);
                Blend(x, y, p, d - grow, under, 0);
                Blend(x, y, p, d, over, 0);
            }
    }

    /// Paints one pixel at field value d (in shape units) over what is there.
    template <class Paint>
    void Blend(int x, int y, V2 p, float sd, Paint& paint, float soft) {
        if (px.empty()) return;
        float d = sd * unit;
        float cov = soft > 0 ? 1.0f - glm::smoothstep(-soft, soft, d) : Mathf::Clamp01(0.5f - d);
        if (cov <= 0) return;
        Color c = paint(p);
        float a = c.a * cov;
        Vector4& dst = px[size_t(y) * size_t(w) + size_t(x)];
        dst = Vector4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
    }

    /// The picture as 8-bit premultiplied RGBA.
    std::shared_ptr<UITexture> Texture() const;

private:
    static inline bool s_painting = true;
};

inline auto Solid(Color c) {
    return [c](V2) { return c; };
}
inline auto Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](V2 p) { return Lerp(bottom, top, Mathf::Clamp01((p.y - y0) / std::max(y1 - y0, 1e-6f))); };
}
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Color Mix(Color a, Color b, float t) {
    return Lerp(a, b, t);
}

/// A sprite of the painter's picture; `border` as Sprite::border.
SpritePtr MakeSprite(const Painter& p, std::string name, Vector4 border = Vector4(0));

}  // namespace SpritePaint
}  // namespace rd
