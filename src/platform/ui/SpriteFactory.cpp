#include "platform/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/ui/UITexture.h"

namespace rd {
namespace {

using V2 = Vector2;

// ---- signed distance fields (negative inside), in the painter's units ----

float sdCircle(V2 p, V2 c, float r) { return glm::length(p - c) - r; }

float sdRoundBox(V2 p, V2 c, V2 half, float r) {
    V2 q = glm::abs(p - c) - half + V2(r);
    return glm::length(glm::max(q, V2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sdSegment(V2 p, V2 a, V2 b, float r) {
    V2 pa = p - a, ba = b - a;
    float h = Mathf::Clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f));
    return glm::length(pa - ba * h) - r;
}

float sdPolygon(V2 p, const V2* v, int n) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        V2 e = v[j] - v[i], w = p - v[i];
        V2 b = w - e * Mathf::Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// An arc of radius r around c from angle a0 to a1 (radians, counter-clockwise), thickness 2t.
float sdArc(V2 p, V2 c, float r, float a0, float a1, float t) {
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

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

// ---- painter: premultiplied float RGBA, rows bottom-up; shapes in units of the width ----

struct Painter {
    int w, h;
    float unit;
    std::vector<Vector4> px;
    Painter(int width, int height) : w(width), h(height), unit(float(width)), px(size_t(width) * size_t(height), Vector4(0)) {}

    /// soft = 0: one-pixel anti-aliased edge; soft > 0: blurred edge of that many pixels.
    template <class Sdf, class Paint>
    void Fill(Sdf sdf, Paint paint, float soft = 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                V2 p((float(x) + 0.5f) / unit, (float(y) + 0.5f) / unit);
                Blend(x, y, p, sdf(p), paint, soft);
            }
    }

    /// The same as Fill(sdf - grow, under) then Fill(sdf, over), evaluating the field once a pixel.
    template <class Sdf, class Under, class Over>
    void FillOutlined(Sdf sdf, float grow, Under under, Over over) {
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
        float d = sd * unit;
        float cov = soft > 0 ? 1.0f - glm::smoothstep(-soft, soft, d) : Mathf::Clamp01(0.5f - d);
        if (cov <= 0) return;
        Color c = paint(p);
        float a = c.a * cov;
        Vector4& dst = px[size_t(y) * size_t(w) + size_t(x)];
        dst = Vector4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
    }

    std::shared_ptr<UITexture> Texture() const {
        auto t = std::make_shared<UITexture>(w, h);
        std::vector<uint8_t>& out = t->EditPixels();
        for (size_t i = 0; i < px.size(); ++i)
            for (int k = 0; k < 4; ++k) out[i * 4 + size_t(k)] = uint8_t(std::lround(Mathf::Clamp01(px[i][k]) * 255.0f));
        return t;
    }
};

auto Solid(Color c) {
    return [c](V2) { return c; };
}
auto Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](V2 p) { return Lerp(bottom, top, Mathf::Clamp01((p.y - y0) / std::max(y1 - y0, 1e-6f))); };
}
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

SpritePtr MakeSprite(const Painter& p, std::string name, Vector4 border = Vector4(0)) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = p.Texture();
    s->size = {float(p.w), float(p.h)};
    s->border = border;
    return s;
}

// The sticker style of the icons: drop shadow, dark outline, gradient body, top gloss.
struct Style {
    Color top, bottom, outline;
    float outlineWidth = 0.035f;
    float gloss = 0.35f;
};

template <class Sdf>
void Shadow(Painter& P, Sdf sdf, float grow = 0.035f) {
    P.Fill([&](V2 p) { return sdf(p + V2(0, 0.035f)) - grow; }, Solid(Color(0.05f, 0.05f, 0.12f, 0.35f)), 0.02f * P.unit);
}

template <class Sdf>
void Body(Painter& P, Sdf sdf, const Style& s, float y0, float y1) {
    if (s.outlineWidth > 0) P.FillOutlined(sdf, s.outlineWidth, Solid(s.outline), Vertical(s.top, s.bottom, y0, y1));
    else P.Fill(sdf, Vertical(s.top, s.bottom, y0, y1));
    if (s.gloss > 0) {
        float mid = y0 + (y1 - y0) * 0.55f;
        P.Fill([&](V2 p) { return std::max(sdf(p) + 0.03f, mid - p.y); },
               [&](V2 p) { return WithAlpha(Color::White(), s.gloss * Mathf::Clamp01((p.y - mid) / (y1 - mid) + 0.3f)); });
    }
}

template <class Sdf>
void Sticker(Painter& P, Sdf sdf, const Style& s, float y0, float y1) {
    Shadow(P, sdf, s.outlineWidth);
    Body(P, sdf, s, y0, y1);
}

const Color kInk = Color::Hex(0x2A2F45);
const Style kGold{Color::Hex(0xFFE88A), Color::Hex(0xF7A81B), Color::Hex(0x8A4B00)};
const Style kWhite{Color::Hex(0xFFFFFF), Color::Hex(0xDCE3EE), kInk};
const Style kBone{Color::Hex(0xFFFFFF), Color::Hex(0xE3DCCB), Color::Hex(0x3B3346)};

// ---- icons, drawn in a unit square (y up) ----

SpritePtr IconCoin(int n) {
    Painter P(n, n);
    V2 c(0.5f, 0.5f);
    auto outer = [&](V2 p) { return sdCircle(p, c, 0.40f); };
    Sticker(P, outer, {Color::Hex(0xFFE066), Color::Hex(0xF59E0B), Color::Hex(0x8A4B00), 0.035f, 0}, 0.1f, 0.9f);
    // Inner face, recessed: the gradient runs the other way.
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.30f); }, Vertical(Color::Hex(0xF5A623), Color::Hex(0xFFD54A), 0.2f, 0.8f));
    // Embossed star.
    V2 star[10];
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI / 2 + float(i) * Mathf::PI / 5;
        float r = (i % 2 == 0) ? 0.19f : 0.085f;
        star[i] = c + V2(std::cos(a), std::sin(a)) * r;
    }
    P.Fill([&](V2 p) { return sdPolygon(p - V2(0, 0.012f), star, 10) - 0.01f; }, Solid(Color::Hex(0xC77800)));
    P.Fill([&](V2 p) { return sdPolygon(p, star, 10) - 0.01f; }, Vertical(Color::Hex(0xFFF6C8), Color::Hex(0xFFD84D), 0.3f, 0.7f));
    // Shine.
    P.Fill([&](V2 p) { return sdArc(p, c, 0.35f, Mathf::PI * 0.58f, Mathf::PI * 0.9f, 0.018f); },
           Solid(WithAlpha(Color::White(), 0.75f)));
    return MakeSprite(P, "icon_coin");
}

SpritePtr IconGem(int n) {
    Painter P(n, n);
    V2 v[5] = {{0.5f, 0.10f}, {0.90f, 0.56f}, {0.72f, 0.80f}, {0.28f, 0.80f}, {0.10f, 0.56f}};
    auto gem = [&](V2 p) { return sdPolygon(p, v, 5) - 0.015f; };
    Sticker(P, gem, {Color::Hex(0x7FF3FF), Color::Hex(0x1F7AE0), Color::Hex(0x0B2E6B), 0.035f, 0}, 0.1f, 0.8f);
    // Facets: the crown band lighter, two darker side facets.
    V2 crown[4] = {{0.10f, 0.56f}, {0.90f, 0.56f}, {0.72f, 0.80f}, {0.28f, 0.80f}};
    P.Fill([&](V2 p) { return std::max(sdPolygon(p, crown, 4), gem(p)); }, Solid(WithAlpha(Color::White(), 0.35f)));
    V2 left[3] = {{0.10f, 0.56f}, {0.36f, 0.56f}, {0.5f, 0.10f}};
    P.Fill([&](V2 p) { return std::max(sdPolygon(p, left, 3), gem(p)); }, Solid(WithAlpha(Color::Hex(0x0B2E6B), 0.25f)));
    V2 right[3] = {{0.64f, 0.56f}, {0.90f, 0.56f}, {0.5f, 0.10f}};
    P.Fill([&](V2 p) { return std::max(sdPolygon(p, right, 3), gem(p)); }, Solid(WithAlpha(Color::White(), 0.15f)));
    P.Fill([&](V2 p) { return sdSegment(p, V2(0.30f, 0.70f), V2(0.38f, 0.74f), 0.02f); }, Solid(WithAlpha(Color::White(), 0.8f)));
    return MakeSprite(P, "icon_gem");
}

SpritePtr IconGear(int n) {
    Painter P(n, n);
    V2 c(0.5f, 0.5f);
    auto gear = [&](V2 p) {
        V2 d = p - c;
        float a = std::atan2(d.y, d.x);
        float teeth = Mathf::Clamp(std::cos(a * 8) * 2.2f, -1.0f, 1.0f);
        float body = glm::length(d) - (0.30f + 0.065f * teeth);
        return Cut(body * 0.85f, sdCircle(p, c, 0.12f));
    };
    Sticker(P, gear, {Color::Hex(0xF4F7FB), Color::Hex(0xA9B6C6), Color::Hex(0x2F3A4D), 0.035f, 0.3f}, 0.12f, 0.88f);
    return MakeSprite(P, "icon_gear");
}

SpritePtr IconPlay(int n) {
    Painter P(n, n);
    V2 v[3] = {{0.34f, 0.20f}, {0.80f, 0.50f}, {0.34f, 0.80f}};
    auto tri = [&](V2 p) { return sdPolygon(p, v, 3) - 0.05f; };
    Sticker(P, tri, {Color::White(), Color::Hex(0xE6F2E6), Color::Hex(0x1E5B12), 0.03f, 0}, 0.15f, 0.85f);
    return MakeSprite(P, "icon_play");
}

SpritePtr IconLock(int n) {
    Painter P(n, n);
    auto body = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.36f), V2(0.25f, 0.2f), 0.06f); };
    auto shackle = [](V2 p) {
        return Union(sdArc(p, V2(0.5f, 0.56f), 0.16f, 0, Mathf::PI, 0.05f),
                     Union(sdSegment(p, V2(0.34f, 0.56f), V2(0.34f, 0.45f), 0.05f),
                           sdSegment(p, V2(0.66f, 0.56f), V2(0.66f, 0.45f), 0.05f)));
    };
    Shadow(P, [&](V2 p) { return Union(body(p), shackle(p)); });
    Body(P, shackle, {Color::Hex(0xE9EEF3), Color::Hex(0x8D9AAB), kInk, 0.035f, 0.3f}, 0.45f, 0.77f);
    Body(P, body, {Color::Hex(0xFFD95A), Color::Hex(0xF29A0E), Color::Hex(0x7A3E00), 0.035f, 0.35f}, 0.16f, 0.56f);
    P.Fill([](V2 p) { return Union(sdCircle(p, V2(0.5f, 0.40f), 0.055f), sdRoundBox(p, V2(0.5f, 0.30f), V2(0.022f, 0.07f), 0.02f)); },
           Solid(Color::Hex(0x5A2E00)));
    return MakeSprite(P, "icon_lock");
}

SpritePtr IconGift(int n) {
    Painter P(n, n);
    auto box = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.34f), V2(0.27f, 0.2f), 0.04f); };
    auto lid = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.59f), V2(0.33f, 0.08f), 0.04f); };
    auto bow = [](V2 p) {
        return Union(sdCircle(p, V2(0.39f, 0.75f), 0.085f), sdCircle(p, V2(0.61f, 0.75f), 0.085f));
    };
    Shadow(P, [&](V2 p) { return Union(Union(box(p), lid(p)), bow(p)); });
    Style ribbon{Color::Hex(0xFFF08A), Color::Hex(0xF7B500), Color::Hex(0x7A4A00), 0.035f, 0.3f};
    Body(P, bow, ribbon, 0.66f, 0.84f);
    P.Fill([](V2 p) { return Union(sdCircle(p, V2(0.39f, 0.75f), 0.035f), sdCircle(p, V2(0.61f, 0.75f), 0.035f)); },
           Solid(Color::Hex(0xC47A00)));
    Style red{Color::Hex(0xFF6F7D), Color::Hex(0xD62839), Color::Hex(0x5E0B16), 0.035f, 0.3f};
    Body(P, box, red, 0.14f, 0.54f);
    Body(P, lid, red, 0.51f, 0.67f);
    auto strap = [&](V2 p) { return std::max(sdRoundBox(p, V2(0.5f, 0.45f), V2(0.06f, 0.3f), 0.0f), Union(box(p), lid(p))); };
    P.Fill(strap, Vertical(ribbon.top, ribbon.bottom, 0.14f, 0.67f));
    return MakeSprite(P, "icon_gift");
}

SpritePtr IconWheel(int n) {
    Painter P(n, n);
    V2 c(0.5f, 0.5f);
    auto rim = [&](V2 p) { return sdCircle(p, c, 0.42f); };
    Shadow(P, rim);
    P.Fill([&](V2 p) { return rim(p) - 0.03f; }, Solid(Color::Hex(0x3A1F5C)));
    P.Fill(rim, Vertical(Color::Hex(0xFFE27A), Color::Hex(0xF2A007), 0.08f, 0.92f));
    static const uint32_t kSlices[8] = {0xFF4D6D, 0xFFC83D, 0x3EC1FF, 0x7BE04A, 0xB36BFF, 0xFF8A3D, 0x2EE6C5, 0xFF5FC8};
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.35f); },
           [&](V2 p) {
               V2 d = p - c;
               float a = std::atan2(d.y, d.x) + Mathf::PI / 8;
               int i = int(std::floor(a / (Mathf::PI / 4)));
               i = ((i % 8) + 8) % 8;
               Color base = Color::Hex(kSlices[i]);
               return Mix(base, Color::White(), 0.25f * Mathf::Clamp01((glm::length(d)) / 0.35f));
           });
    // Slice dividers and studs on the rim.
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * Mathf::PI / 4 + Mathf::PI / 8;
        V2 dir(std::cos(a), std::sin(a));
        P.Fill([&](V2 p) { return sdSegment(p, c, c + dir * 0.35f, 0.008f); }, Solid(WithAlpha(Color::White(), 0.9f)));
        P.Fill([&](V2 p) { return sdCircle(p, c + dir * 0.385f, 0.018f); }, Solid(Color::White()));
    }
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.085f); }, Solid(Color::Hex(0x3A1F5C)));
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.06f); }, Vertical(Color::Hex(0xFFF3B0), Color::Hex(0xF2A007), 0.44f, 0.56f));
    return MakeSprite(P, "icon_wheel");
}

std::vector<V2> StarPoints(V2 c, float r, float inner) {
    std::vector<V2> v(10);
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI / 2 + float(i) * Mathf::PI / 5;
        v[size_t(i)] = c + V2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? r : r * inner);
    }
    return v;
}

SpritePtr IconStar(int n, bool filled) {
    Painter P(n, n);
    std::vector<V2> v = StarPoints(V2(0.5f, 0.47f), 0.40f, 0.48f);
    auto star = [&](V2 p) { return sdPolygon(p, v.data(), 10) - 0.025f; };
    if (filled)
        Sticker(P, star, {Color::Hex(0xFFF08A), Color::Hex(0xFFB000), Color::Hex(0x8A4B00), 0.035f, 0.4f}, 0.1f, 0.85f);
    else
        Sticker(P, star, {Color::Hex(0x7C86A6), Color::Hex(0x4E5878), Color::Hex(0x232842), 0.035f, 0.15f}, 0.1f, 0.85f);
    return MakeSprite(P, filled ? "icon_star" : "icon_star_empty");
}

SpritePtr IconCheck(int n) {
    Painter P(n, n);
    auto check = [](V2 p) {
        return Union(sdSegment(p, V2(0.22f, 0.50f), V2(0.42f, 0.28f), 0.075f), sdSegment(p, V2(0.42f, 0.28f), V2(0.80f, 0.72f), 0.075f));
    };
    Sticker(P, check, {Color::Hex(0x9CF06A), Color::Hex(0x37A51C), Color::Hex(0x14450A), 0.035f, 0.3f}, 0.2f, 0.8f);
    return MakeSprite(P, "icon_check");
}

SpritePtr IconCross(int n) {
    Painter P(n, n);
    auto cross = [](V2 p) {
        return Union(sdSegment(p, V2(0.27f, 0.27f), V2(0.73f, 0.73f), 0.075f), sdSegment(p, V2(0.27f, 0.73f), V2(0.73f, 0.27f), 0.075f));
    };
    Sticker(P, cross, {Color::Hex(0xFF8A80), Color::Hex(0xE0283A), Color::Hex(0x5E0B16), 0.035f, 0.3f}, 0.2f, 0.8f);
    return MakeSprite(P, "icon_cross");
}

SpritePtr IconRestart(int n) {
    Painter P(n, n);
    V2 c(0.5f, 0.48f);
    float a0 = Mathf::PI * 0.62f, a1 = Mathf::PI * 2.28f;
    V2 tip = c + 0.26f * V2(std::cos(a0), std::sin(a0));
    V2 head[3] = {tip + V2(-0.17f, 0.02f), tip + V2(0.05f, 0.17f), tip + V2(0.07f, -0.10f)};
    auto arrow = [&](V2 p) { return Union(sdArc(p, c, 0.26f, a0 + 0.25f, a1, 0.065f), sdPolygon(p, head, 3) - 0.02f); };
    Sticker(P, arrow, kWhite, 0.15f, 0.85f);
    return MakeSprite(P, "icon_restart");
}

float SkullSdf(V2 p, V2 c, float s) {
    V2 q = (p - c) / s;
    float cranium = sdCircle(q, V2(0, 0.1f), 0.36f);
    float jaw = sdRoundBox(q, V2(0, -0.22f), V2(0.21f, 0.14f), 0.08f);
    float head = Union(cranium, jaw);
    float eyes = Union(sdCircle(q, V2(-0.14f, 0.02f), 0.095f), sdCircle(q, V2(0.14f, 0.02f), 0.095f));
    V2 nose[3] = {{0, -0.07f}, {-0.05f, -0.16f}, {0.05f, -0.16f}};
    float holes = Union(eyes, sdPolygon(q, nose, 3) - 0.01f);
    float teeth = 1e9f;
    for (int i = -1; i <= 1; ++i) teeth = Union(teeth, sdRoundBox(q, V2(float(i) * 0.09f, -0.31f), V2(0.012f, 0.06f), 0.005f));
    return Cut(Cut(head, holes), teeth) * s;
}

SpritePtr IconSkull(int n) {
    Painter P(n, n);
    auto skull = [](V2 p) { return SkullSdf(p, V2(0.5f, 0.5f), 1.0f); };
    Sticker(P, skull, kBone, 0.12f, 0.88f);
    return MakeSprite(P, "icon_skull");
}

float BoneSdf(V2 p, V2 a, V2 b, float r) {
    V2 d = glm::normalize(b - a);
    V2 nrm(-d.y, d.x);
    float knob = r * 1.25f;
    float shaft = sdSegment(p, a, b, r);
    float ends = Union(Union(sdCircle(p, a + nrm * knob * 0.8f - d * knob * 0.4f, knob), sdCircle(p, a - nrm * knob * 0.8f - d * knob * 0.4f, knob)),
                       Union(sdCircle(p, b + nrm * knob * 0.8f + d * knob * 0.4f, knob), sdCircle(p, b - nrm * knob * 0.8f + d * knob * 0.4f, knob)));
    return Union(shaft, ends);
}

SpritePtr IconBone(int n) {
    Painter P(n, n);
    auto bone = [](V2 p) { return BoneSdf(p, V2(0.30f, 0.30f), V2(0.70f, 0.70f), 0.06f); };
    Sticker(P, bone, kBone, 0.12f, 0.88f);
    return MakeSprite(P, "icon_bone");
}

SpritePtr IconVideo(int n) {
    Painter P(n, n);
    auto body = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.5f), V2(0.36f, 0.27f), 0.09f); };
    Sticker(P, body, {Color::Hex(0xE58BFF), Color::Hex(0x9B2FD6), Color::Hex(0x3B0A5C), 0.035f, 0.3f}, 0.23f, 0.77f);
    V2 v[3] = {{0.43f, 0.37f}, {0.65f, 0.50f}, {0.43f, 0.63f}};
    P.Fill([&](V2 p) { return sdPolygon(p, v, 3) - 0.03f; }, Solid(Color::White()));
    return MakeSprite(P, "icon_video");
}

SpritePtr IconTrophy(int n) {
    Painter P(n, n);
    auto cup = [](V2 p) {
        float bowl = std::max(sdCircle(p, V2(0.5f, 0.66f), 0.26f), -(p.y - 0.5f) - 0.16f);
        bowl = Union(std::max(bowl, p.y - 0.80f), sdRoundBox(p, V2(0.5f, 0.78f), V2(0.27f, 0.04f), 0.02f));
        float handles = Union(sdArc(p, V2(0.25f, 0.64f), 0.09f, Mathf::PI * 0.5f, Mathf::PI * 1.6f, 0.03f),
                              sdArc(p, V2(0.75f, 0.64f), 0.09f, -Mathf::PI * 0.6f, Mathf::PI * 0.5f, 0.03f));
        float stem = sdRoundBox(p, V2(0.5f, 0.30f), V2(0.05f, 0.1f), 0.02f);
        float base = sdRoundBox(p, V2(0.5f, 0.17f), V2(0.2f, 0.06f), 0.03f);
        return Union(Union(bowl, handles), Union(stem, base));
    };
    Sticker(P, cup, kGold, 0.1f, 0.84f);
    std::vector<V2> s = StarPoints(V2(0.5f, 0.6f), 0.1f, 0.48f);
    P.Fill([&](V2 p) { return sdPolygon(p, s.data(), 10); }, Solid(Color::Hex(0xFFF6C8)));
    return MakeSprite(P, "icon_trophy");
}

SpritePtr IconShop(int n) {
    Painter P(n, n);
    auto bag = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.38f), V2(0.3f, 0.24f), 0.07f); };
    auto handle = [](V2 p) { return sdArc(p, V2(0.5f, 0.62f), 0.14f, 0, Mathf::PI, 0.035f); };
    Shadow(P, [&](V2 p) { return Union(bag(p), handle(p)); });
    Body(P, handle, {Color::Hex(0xFFFFFF), Color::Hex(0xC9D3E0), kInk, 0.035f, 0}, 0.6f, 0.8f);
    Body(P, bag, {Color::Hex(0xFF9EC7), Color::Hex(0xE23C8A), Color::Hex(0x5C0B33), 0.035f, 0.3f}, 0.14f, 0.62f);
    P.Fill([](V2 p) { return Union(sdCircle(p, V2(0.36f, 0.5f), 0.03f), sdCircle(p, V2(0.64f, 0.5f), 0.03f)); }, Solid(Color::Hex(0x5C0B33)));
    return MakeSprite(P, "icon_shop");
}

SpritePtr IconMusic(int n) {
    Painter P(n, n);
    auto note = [](V2 p) {
        float heads = Union(sdCircle(p, V2(0.32f, 0.28f), 0.1f), sdCircle(p, V2(0.68f, 0.36f), 0.1f));
        float stems = Union(sdSegment(p, V2(0.41f, 0.28f), V2(0.41f, 0.74f), 0.03f), sdSegment(p, V2(0.77f, 0.36f), V2(0.77f, 0.82f), 0.03f));
        V2 beam[4] = {{0.38f, 0.66f}, {0.80f, 0.74f}, {0.80f, 0.86f}, {0.38f, 0.78f}};
        return Union(Union(heads, stems), sdPolygon(p, beam, 4));
    };
    Sticker(P, note, kWhite, 0.15f, 0.85f);
    return MakeSprite(P, "icon_music");
}

SpritePtr IconSound(int n) {
    Painter P(n, n);
    auto speaker = [](V2 p) {
        V2 cone[4] = {{0.20f, 0.38f}, {0.20f, 0.62f}, {0.50f, 0.80f}, {0.50f, 0.20f}};
        float body = sdPolygon(p, cone, 4) - 0.03f;
        float waves = Union(sdArc(p, V2(0.5f, 0.5f), 0.14f, -0.8f, 0.8f, 0.035f), sdArc(p, V2(0.5f, 0.5f), 0.27f, -0.8f, 0.8f, 0.035f));
        return Union(body, waves);
    };
    Sticker(P, speaker, kWhite, 0.15f, 0.85f);
    return MakeSprite(P, "icon_sound");
}

SpritePtr IconPointer(int n) {
    Painter P(n, n);
    V2 v[3] = {{0.5f, 0.12f}, {0.80f, 0.70f}, {0.20f, 0.70f}};
    auto tri = [&](V2 p) { return Union(sdPolygon(p, v, 3) - 0.04f, sdCircle(p, V2(0.5f, 0.70f), 0.2f)); };
    Sticker(P, tri, {Color::Hex(0xFF7A7A), Color::Hex(0xD91E36), Color::White(), 0.045f, 0.35f}, 0.12f, 0.9f);
    P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.70f), 0.07f); }, Solid(Color::White()));
    return MakeSprite(P, "icon_pointer");
}

SpritePtr IconHand(int n) {
    Painter P(n, n);
    auto hand = [](V2 p) {
        float palm = sdRoundBox(p, V2(0.52f, 0.34f), V2(0.2f, 0.17f), 0.1f);
        float index = sdSegment(p, V2(0.42f, 0.45f), V2(0.42f, 0.85f), 0.065f);
        float fingers = Union(sdSegment(p, V2(0.56f, 0.45f), V2(0.56f, 0.58f), 0.06f), sdSegment(p, V2(0.68f, 0.42f), V2(0.68f, 0.54f), 0.055f));
        float thumb = sdSegment(p, V2(0.34f, 0.30f), V2(0.24f, 0.46f), 0.055f);
        return Union(Union(palm, index), Union(fingers, thumb));
    };
    Sticker(P, hand, {Color::Hex(0xFFFFFF), Color::Hex(0xE8E1D6), kInk, 0.035f, 0.25f}, 0.15f, 0.9f);
    return MakeSprite(P, "icon_hand");
}

// ---- skeleton widget: one figure in a 1 × 2 box (256 × 512 px); parts overlay exactly ----

enum class SkeletonPart {
    Full, Skull, Ribs, Pelvis, Arms, Legs,
    ArmLeft1, ArmLeft2, ArmRight1, ArmRight2, LegLeft1, LegLeft2, LegRight1, LegRight2
};

float SkeletonSdf(V2 p, SkeletonPart part) {
    auto want = [&](SkeletonPart x) { return part == SkeletonPart::Full || part == x; };
    float d = 1e9f;
    if (want(SkeletonPart::Skull)) d = Union(d, SkullSdf(p, V2(0.5f, 1.74f), 0.36f));
    if (want(SkeletonPart::Ribs)) {
        float spine = sdSegment(p, V2(0.5f, 1.58f), V2(0.5f, 1.12f), 0.028f);
        float ribs = sdRoundBox(p, V2(0.5f, 1.585f), V2(0.17f, 0.025f), 0.02f);
        for (int i = 0; i < 4; ++i) {
            float y = 1.50f - float(i) * 0.085f;
            float half = 0.19f - float(i) * 0.02f;
            ribs = Union(ribs, sdArc(p, V2(0.5f, y - 0.30f), 0.30f, Mathf::PI / 2 - half * 3.2f, Mathf::PI / 2 + half * 3.2f, 0.022f));
        }
        d = Union(d, Union(spine, ribs));
    }
    if (want(SkeletonPart::Pelvis)) {
        float wings = Union(sdCircle(p, V2(0.41f, 1.04f), 0.085f), sdCircle(p, V2(0.59f, 1.04f), 0.085f));
        float body = sdRoundBox(p, V2(0.5f, 0.99f), V2(0.12f, 0.05f), 0.04f);
        d = Union(d, Cut(Union(wings, body), sdCircle(p, V2(0.5f, 0.97f), 0.035f)));
    }
    // Limb segments: _1 the upper bone, _2 the lower with the hand or foot; left is the viewer's left.
    bool arms = want(SkeletonPart::Arms);
    bool legs = want(SkeletonPart::Legs);
    for (float s : {-1.0f, 1.0f}) {
        bool left = s < 0;
        V2 shoulder(0.5f + s * 0.2f, 1.55f), elbow(0.5f + s * 0.27f, 1.25f), wrist(0.5f + s * 0.31f, 0.95f);
        if (arms || part == (left ? SkeletonPart::ArmLeft1 : SkeletonPart::ArmRight1))
            d = Union(d, BoneSdf(p, shoulder, elbow, 0.022f));
        if (arms || part == (left ? SkeletonPart::ArmLeft2 : SkeletonPart::ArmRight2)) {
            d = Union(d, BoneSdf(p, elbow + V2(s * 0.005f, -0.04f), wrist, 0.02f));
            d = Union(d, sdCircle(p, wrist + V2(s * 0.01f, -0.06f), 0.045f));
        }
        V2 hip(0.5f + s * 0.09f, 0.93f), knee(0.5f + s * 0.11f, 0.56f), ankle(0.5f + s * 0.12f, 0.18f);
        if (legs || part == (left ? SkeletonPart::LegLeft1 : SkeletonPart::LegRight1)) d = Union(d, BoneSdf(p, hip, knee, 0.026f));
        if (legs || part == (left ? SkeletonPart::LegLeft2 : SkeletonPart::LegRight2)) {
            d = Union(d, BoneSdf(p, knee + V2(0, -0.045f), ankle, 0.024f));
            d = Union(d, sdRoundBox(p, ankle + V2(s * 0.04f, -0.075f), V2(0.065f, 0.03f), 0.025f));
        }
    }
    return d;
}

SpritePtr Skeleton(SkeletonPart part, const char* name) {
    Painter P(256, 512);
    // The field is the costly part (the skeleton is the largest picture): evaluated once a pixel.
    P.FillOutlined([part](V2 p) { return SkeletonSdf(p, part); }, 0.018f, Solid(Color::Hex(0x2A2F45)),
                   Vertical(Color::White(), Color::Hex(0xDADFE8), 0.0f, 2.0f));
    return MakeSprite(P, name);
}


// ---- more icons: wheel pointer, falling character, flag, pause, home, crown ----

SpritePtr IconArrow(int n) {
    Painter P(n, n);
    V2 v[3] = {{0.5f, 0.10f}, {0.84f, 0.78f}, {0.16f, 0.78f}};
    auto tri = [&](V2 p) { return sdPolygon(p, v, 3) - 0.05f; };
    Sticker(P, tri, {Color::Hex(0xFF7A7A), Color::Hex(0xD91E36), Color::Hex(0x520B10), 0.04f, 0.35f}, 0.1f, 0.85f);
    P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.62f), 0.07f); }, Solid(Color::White()));
    return MakeSprite(P, "icon_arrow");
}

// A tumbling person: head, body, limbs spread.
float CharacterSdf(V2 p) {
    float head = sdCircle(p, V2(0.5f, 0.76f), 0.12f);
    float body = sdSegment(p, V2(0.5f, 0.60f), V2(0.5f, 0.40f), 0.1f);
    float arms = Union(sdSegment(p, V2(0.44f, 0.58f), V2(0.20f, 0.74f), 0.05f), sdSegment(p, V2(0.56f, 0.58f), V2(0.80f, 0.74f), 0.05f));
    float legs = Union(sdSegment(p, V2(0.45f, 0.38f), V2(0.28f, 0.14f), 0.06f), sdSegment(p, V2(0.55f, 0.38f), V2(0.72f, 0.14f), 0.06f));
    return Union(Union(head, body), Union(arms, legs));
}

SpritePtr IconCharacter(int n, bool broken) {
    Painter P(n, n);
    Style s = broken ? Style{Color::Hex(0xFF8A80), Color::Hex(0xE0283A), Color::Hex(0x3B0A10), 0.04f, 0.3f}
                     : Style{Color::Hex(0xFFE27A), Color::Hex(0xFF9F1C), Color::Hex(0x3B2300), 0.04f, 0.3f};
    Sticker(P, CharacterSdf, s, 0.1f, 0.9f);
    if (broken) {
        // Crossed-out eyes and a bandage.
        for (float x : {0.45f, 0.55f}) {
            P.Fill([&](V2 p) { return sdSegment(p, V2(x - 0.025f, 0.75f), V2(x + 0.025f, 0.80f), 0.01f); }, Solid(kInk));
            P.Fill([&](V2 p) { return sdSegment(p, V2(x - 0.025f, 0.80f), V2(x + 0.025f, 0.75f), 0.01f); }, Solid(kInk));
        }
        P.Fill([](V2 p) { return sdSegment(p, V2(0.30f, 0.52f), V2(0.70f, 0.46f), 0.03f); }, Solid(Color::White()));
    } else {
        P.Fill([](V2 p) { return Union(sdCircle(p, V2(0.45f, 0.78f), 0.02f), sdCircle(p, V2(0.55f, 0.78f), 0.02f)); }, Solid(kInk));
        P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.71f), 0.03f); }, Solid(kInk));
    }
    return MakeSprite(P, broken ? "icon_character_broken" : "icon_character");
}

SpritePtr IconFlag(int n) {
    Painter P(n, n);
    auto pole = [](V2 p) { return sdSegment(p, V2(0.28f, 0.12f), V2(0.28f, 0.88f), 0.035f); };
    auto cloth = [](V2 p) {
        V2 v[4] = {{0.30f, 0.86f}, {0.80f, 0.80f}, {0.78f, 0.50f}, {0.30f, 0.52f}};
        return sdPolygon(p, v, 4) - 0.02f;
    };
    Shadow(P, [&](V2 p) { return Union(pole(p), cloth(p)); });
    Body(P, pole, {Color::Hex(0xF4F7FB), Color::Hex(0xA9B6C6), kInk, 0.035f, 0}, 0.1f, 0.9f);
    P.Fill([&](V2 p) { return cloth(p) - 0.035f; }, Solid(kInk));
    P.Fill(cloth, [](V2 p) {
        bool dark = (int(std::floor(p.x / 0.1f)) + int(std::floor(p.y / 0.1f))) % 2 == 0;
        return dark ? Color::Hex(0x2A2F45) : Color::White();
    });
    return MakeSprite(P, "icon_flag");
}

SpritePtr IconPause(int n) {
    Painter P(n, n);
    auto bars = [](V2 p) {
        return Union(sdRoundBox(p, V2(0.37f, 0.5f), V2(0.08f, 0.26f), 0.04f), sdRoundBox(p, V2(0.63f, 0.5f), V2(0.08f, 0.26f), 0.04f));
    };
    Sticker(P, bars, kWhite, 0.2f, 0.8f);
    return MakeSprite(P, "icon_pause");
}

SpritePtr IconVibrate(int n) {
    Painter P(n, n);
    auto phone = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.5f), V2(0.16f, 0.28f), 0.05f); };
    auto waves = [](V2 p) {
        float d = 1e9f;
        for (float s : {-1.0f, 1.0f}) {
            d = Union(d, sdSegment(p, V2(0.5f + s * 0.25f, 0.40f), V2(0.5f + s * 0.25f, 0.60f), 0.025f));
            d = Union(d, sdSegment(p, V2(0.5f + s * 0.34f, 0.44f), V2(0.5f + s * 0.34f, 0.56f), 0.025f));
        }
        return d;
    };
    Sticker(P, [&](V2 p) { return Union(phone(p), waves(p)); }, kWhite, 0.2f, 0.8f);
    P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.53f), V2(0.11f, 0.19f), 0.02f); }, Solid(Color::Hex(0x6FD3FF)));
    return MakeSprite(P, "icon_vibrate");
}

SpritePtr IconHome(int n) {
    Painter P(n, n);
    auto house = [](V2 p) {
        V2 roof[3] = {{0.14f, 0.52f}, {0.5f, 0.84f}, {0.86f, 0.52f}};
        return Union(sdPolygon(p, roof, 3) - 0.03f, sdRoundBox(p, V2(0.5f, 0.34f), V2(0.25f, 0.2f), 0.03f));
    };
    Sticker(P, house, kWhite, 0.14f, 0.86f);
    P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.26f), V2(0.07f, 0.12f), 0.03f); }, Solid(Color::Hex(0xFF8A1F)));
    return MakeSprite(P, "icon_home");
}

// A pill switch, 220 × 100 px: green with the knob right when on, grey with it left when off.
SpritePtr Switch(bool on) {
    Painter P(220, 100);
    P.unit = 100;
    auto track = [](V2 p) { return sdRoundBox(p, V2(1.1f, 0.5f), V2(1.02f, 0.42f), 0.42f); };
    Color top = on ? Color::Hex(0x9BEA4F) : Color::Hex(0xC9D0DA), bottom = on ? Color::Hex(0x2F9E16) : Color::Hex(0x8D97A6);
    P.Fill([&](V2 p) { return track(p) - 0.04f; }, Solid(kInk));
    P.Fill(track, Vertical(bottom, top, 0.1f, 0.9f));
    V2 c(on ? 1.68f : 0.52f, 0.52f);
    P.Fill([&](V2 p) { return sdCircle(p - V2(0, -0.04f), c, 0.36f); }, Solid(WithAlpha(Color::Black(), 0.25f)));
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.38f); }, Solid(kInk));
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.34f); }, Vertical(Color::Hex(0xDDE3EC), Color::White(), 0.2f, 0.85f));
    return MakeSprite(P, on ? "switch_on" : "switch_off");
}

SpritePtr IconCrown(int n) {
    Painter P(n, n);
    auto crown = [](V2 p) {
        V2 v[7] = {{0.16f, 0.26f}, {0.84f, 0.26f}, {0.88f, 0.72f}, {0.67f, 0.50f}, {0.5f, 0.80f}, {0.33f, 0.50f}, {0.12f, 0.72f}};
        return sdPolygon(p, v, 7) - 0.02f;
    };
    Sticker(P, crown, kGold, 0.24f, 0.8f);
    for (V2 c : {V2(0.12f, 0.74f), V2(0.5f, 0.82f), V2(0.88f, 0.74f)})
        P.Fill([&](V2 p) { return sdCircle(p, c, 0.05f); }, Solid(Color::Hex(0xFF4D6D)));
    return MakeSprite(P, "icon_crown");
}

// ---- nine-slice shapes ----

SpritePtr PanelDark() {
    RoundedRectStyle s;
    s.radius = 32;
    s.top = Color::Hex(0x1E2A4A, 0.82f);
    s.bottom = Color::Hex(0x141C36, 0.82f);
    s.outline = 3;
    s.outlineColor = Color(1, 1, 1, 0.18f);
    return SpriteFactory::RoundedRect(s, "panel_dark");
}

const std::map<std::string, std::function<SpritePtr()>>& Makers() {
    static const std::map<std::string, std::function<SpritePtr()>> makers = {
        {"button_green", [] { return SpriteFactory::ButtonFace(Color::Hex(0x9BEA4F), Color::Hex(0x43B51F), Color::Hex(0x2A7D12), Color::Hex(0x17450A), "button_green"); }},
        {"button_blue", [] { return SpriteFactory::ButtonFace(Color::Hex(0x6FD3FF), Color::Hex(0x1E8BE6), Color::Hex(0x155FA8), Color::Hex(0x0B2E5E), "button_blue"); }},
        {"button_orange", [] { return SpriteFactory::ButtonFace(Color::Hex(0xFFC15A), Color::Hex(0xFF8A1F), Color::Hex(0xC45A00), Color::Hex(0x5E2A00), "button_orange"); }},
        {"button_red", [] { return SpriteFactory::ButtonFace(Color::Hex(0xFF8A7A), Color::Hex(0xE8383D), Color::Hex(0xA31E25), Color::Hex(0x520B10), "button_red"); }},
        {"button_purple", [] { return SpriteFactory::ButtonFace(Color::Hex(0xD39BFF), Color::Hex(0x9143E8), Color::Hex(0x6326AD), Color::Hex(0x2E0B5E), "button_purple"); }},
        {"button_yellow", [] { return SpriteFactory::ButtonFace(Color::Hex(0xFFEE7A), Color::Hex(0xFFC51F), Color::Hex(0xD18E00), Color::Hex(0x5E3D00), "button_yellow"); }},
        {"button_gray", [] { return SpriteFactory::ButtonFace(Color::Hex(0xE3E7EE), Color::Hex(0xAAB3C0), Color::Hex(0x7D8796), Color::Hex(0x3A404A), "button_gray"); }},
        {"panel", [] {
             RoundedRectStyle s;
             s.radius = 40;
             s.top = Color::Hex(0xFFFFFF);
             s.bottom = Color::Hex(0xDDE5F2);
             s.outline = 6;
             s.outlineColor = Color::Hex(0x27345C);
             s.lip = 8;
             s.lipColor = Color::Hex(0xAEBBD3);
             return SpriteFactory::RoundedRect(s, "panel");
         }},
        {"panel_dark", [] { return PanelDark(); }},
        {"panel_header", [] {
             RoundedRectStyle s;
             s.radius = 32;
             s.top = Color::Hex(0x5AB8FF);
             s.bottom = Color::Hex(0x2D6FE0);
             s.outline = 5;
             s.outlineColor = Color::Hex(0x102A5C);
             s.lip = 8;
             s.lipColor = Color::Hex(0x1D4CA8);
             s.gloss = 0.3f;
             return SpriteFactory::RoundedRect(s, "panel_header");
         }},
        {"pill", [] {
             RoundedRectStyle s;
             s.width = s.height = 64;
             s.radius = 32;
             return SpriteFactory::RoundedRect(s, "pill");
         }},
        {"pill_dark", [] {
             RoundedRectStyle s;
             s.width = s.height = 64;
             s.radius = 32;
             s.top = Color::Hex(0x10162B, 0.75f);
             s.bottom = Color::Hex(0x1E2744, 0.75f);
             s.outline = 3;
             s.outlineColor = Color(1, 1, 1, 0.25f);
             return SpriteFactory::RoundedRect(s, "pill_dark");
         }},
        {"bar_fill", [] {
             RoundedRectStyle s;
             s.width = s.height = 64;
             s.radius = 32;
             s.top = Color::White();
             s.bottom = Color::Hex(0xC8CCD4);
             s.gloss = 0.45f;
             return SpriteFactory::RoundedRect(s, "bar_fill");
         }},
        {"rounded", [] {
             RoundedRectStyle s;
             s.width = s.height = 96;
             s.radius = 24;
             return SpriteFactory::RoundedRect(s, "rounded");
         }},
        {"frame", [] {
             RoundedRectStyle s;
             s.width = s.height = 96;
             s.radius = 28;
             s.top = s.bottom = Color::Clear();
             s.outline = 6;
             s.outlineColor = Color::White();
             return SpriteFactory::RoundedRect(s, "frame");
         }},
        {"shadow", [] { return SpriteFactory::SoftShadow(192, 36, 18, "shadow"); }},
        {"white", [] {
             Painter P(4, 4);
             P.Fill([](V2) { return -1.0f; }, Solid(Color::White()));
             return MakeSprite(P, "white");
         }},
        {"circle", [] { return SpriteFactory::Circle(128, "circle"); }},
        {"circle_soft", [] { return SpriteFactory::SoftCircle(128, "circle_soft"); }},
        {"ring", [] { return SpriteFactory::Ring(128, 12, "ring"); }},
        {"glow", [] {
             Painter P(256, 256);
             V2 c(0.5f, 0.5f);
             P.Fill([&](V2 p) { return sdCircle(p, c, 0.5f); },
                    [&](V2 p) {
                        float t = Mathf::Clamp01(glm::length(p - c) / 0.5f);
                        float rays = 0.5f + 0.5f * std::cos(std::atan2(p.y - c.y, p.x - c.x) * 12);
                        return WithAlpha(Color::White(), (1 - t) * (1 - t) * (0.55f + 0.45f * rays));
                    });
             return MakeSprite(P, "glow");
         }},
        {"icon_coin", [] { return IconCoin(192); }},
        {"icon_gem", [] { return IconGem(192); }},
        {"icon_gear", [] { return IconGear(192); }},
        {"icon_play", [] { return IconPlay(192); }},
        {"icon_lock", [] { return IconLock(192); }},
        {"icon_gift", [] { return IconGift(192); }},
        {"icon_wheel", [] { return IconWheel(192); }},
        {"icon_star", [] { return IconStar(192, true); }},
        {"icon_star_empty", [] { return IconStar(192, false); }},
        {"icon_check", [] { return IconCheck(192); }},
        {"icon_cross", [] { return IconCross(192); }},
        {"icon_restart", [] { return IconRestart(192); }},
        {"icon_skull", [] { return IconSkull(192); }},
        {"icon_bone", [] { return IconBone(192); }},
        {"icon_video", [] { return IconVideo(192); }},
        {"icon_trophy", [] { return IconTrophy(192); }},
        {"icon_shop", [] { return IconShop(192); }},
        {"icon_music", [] { return IconMusic(192); }},
        {"icon_sound", [] { return IconSound(192); }},
        {"icon_pointer", [] { return IconPointer(192); }},
        {"icon_hand", [] { return IconHand(192); }},
        {"skeleton_full", [] { return Skeleton(SkeletonPart::Full, "skeleton_full"); }},
        {"skeleton_skull", [] { return Skeleton(SkeletonPart::Skull, "skeleton_skull"); }},
        {"skeleton_ribs", [] { return Skeleton(SkeletonPart::Ribs, "skeleton_ribs"); }},
        {"skeleton_pelvis", [] { return Skeleton(SkeletonPart::Pelvis, "skeleton_pelvis"); }},
        {"skeleton_arms", [] { return Skeleton(SkeletonPart::Arms, "skeleton_arms"); }},
        {"skeleton_legs", [] { return Skeleton(SkeletonPart::Legs, "skeleton_legs"); }},
        {"skeleton_hand_left_1", [] { return Skeleton(SkeletonPart::ArmLeft1, "skeleton_hand_left_1"); }},
        {"skeleton_hand_left_2", [] { return Skeleton(SkeletonPart::ArmLeft2, "skeleton_hand_left_2"); }},
        {"skeleton_hand_right_1", [] { return Skeleton(SkeletonPart::ArmRight1, "skeleton_hand_right_1"); }},
        {"skeleton_hand_right_2", [] { return Skeleton(SkeletonPart::ArmRight2, "skeleton_hand_right_2"); }},
        {"skeleton_leg_left_1", [] { return Skeleton(SkeletonPart::LegLeft1, "skeleton_leg_left_1"); }},
        {"skeleton_leg_left_2", [] { return Skeleton(SkeletonPart::LegLeft2, "skeleton_leg_left_2"); }},
        {"skeleton_leg_right_1", [] { return Skeleton(SkeletonPart::LegRight1, "skeleton_leg_right_1"); }},
        {"skeleton_leg_right_2", [] { return Skeleton(SkeletonPart::LegRight2, "skeleton_leg_right_2"); }},
        {"icon_arrow", [] { return IconArrow(192); }},
        {"icon_character", [] { return IconCharacter(192, false); }},
        {"icon_character_broken", [] { return IconCharacter(192, true); }},
        {"icon_flag", [] { return IconFlag(192); }},
        {"icon_pause", [] { return IconPause(192); }},
        {"icon_vibrate", [] { return IconVibrate(192); }},
        {"icon_home", [] { return IconHome(192); }},
        {"icon_crown", [] { return IconCrown(192); }},
        {"switch_on", [] { return Switch(true); }},
        {"switch_off", [] { return Switch(false); }},
    };
    return makers;
}

std::map<std::string, SpritePtr>& Registry() {
    static std::map<std::string, SpritePtr> registry;
    return registry;
}

}  // namespace

namespace SpriteFactory {

SpritePtr RoundedRect(const RoundedRectStyle& st, std::string name) {
    Painter P(st.width, st.height);
    float u = float(st.width);
    float W = float(st.width) / u, H = float(st.height) / u;
    float r = st.radius / u, o = st.outline / u, lip = st.lip / u;
    auto box = [&](float x0, float y0, float x1, float y1, float rad) {
        V2 c((x0 + x1) * 0.5f, (y0 + y1) * 0.5f), half((x1 - x0) * 0.5f, (y1 - y0) * 0.5f);
        return [=](V2 p) { return sdRoundBox(p, c, half, std::min(rad, std::min(half.x, half.y))); };
    };
    if (o > 0) P.Fill(box(0, 0, W, H, r), Solid(st.outlineColor));
    float ri = std::max(r - o, 0.0f);
    if (lip > 0) P.Fill(box(o, o, W - o, H - o, ri), Solid(st.lipColor));
    if (o > 0 && st.top.a < 1e-3f && st.bottom.a < 1e-3f) {
        // A frame: punch the middle out.
        auto inner = box(o, o, W - o, H - o, ri);
        for (int y = 0; y < P.h; ++y)
            for (int x = 0; x < P.w; ++x) {
                V2 p((float(x) + 0.5f) / u, (float(y) + 0.5f) / u);
                float cov = Mathf::Clamp01(0.5f - inner(p) * u);
                P.px[size_t(y) * size_t(P.w) + size_t(x)] *= 1.0f - cov;
            }
    } else {
        P.Fill(box(o, o + lip, W - o, H - o, ri), Vertical(st.top, st.bottom, o + lip, H - o));
    }
    if (st.gloss > 0) {
        // The highlight stays inside the top border, so slicing never stretches its edge.
        float inset = std::max(4.0f / u, o);
        float gTop = H - o - 3.0f / u, gBottom = H - r;
        P.Fill(box(o + inset, gBottom, W - o - inset, gTop, std::max(ri - inset, 0.0f)),
               [&](V2 p) { return WithAlpha(Color::White(), st.gloss * Mathf::Clamp01((p.y - gBottom) / (gTop - gBottom) + 0.25f)); });
    }
    float b = st.radius;
    return MakeSprite(P, std::move(name), Vector4(b, b + st.lip, b, b));
}

SpritePtr ButtonFace(const Color& light, const Color& base, const Color& lip, const Color& outline, std::string name) {
    RoundedRectStyle s;
    s.width = 128;
    s.height = 140;
    s.radius = 40;
    s.top = light;
    s.bottom = base;
    s.outline = 5;
    s.outlineColor = outline;
    s.lip = 12;
    s.lipColor = lip;
    s.gloss = 0.35f;
    return RoundedRect(s, std::move(name));
}

SpritePtr Circle(int diameter, std::string name) {
    Painter P(diameter, diameter);
    P.Fill([](V2 p) { return sdCircle(p, V2(0.5f), 0.5f - 1.0f / 256); }, Solid(Color::White()));
    return MakeSprite(P, std::move(name));
}

SpritePtr Ring(int diameter, float thickness, std::string name) {
    Painter P(diameter, diameter);
    float t = thickness / float(diameter);
    P.Fill([t](V2 p) { return std::abs(sdCircle(p, V2(0.5f), 0.5f - t * 0.5f - 1.0f / 256)) - t * 0.5f; }, Solid(Color::White()));
    return MakeSprite(P, std::move(name));
}

SpritePtr SoftCircle(int diameter, std::string name) {
    Painter P(diameter, diameter);
    P.Fill([](V2 p) { return sdCircle(p, V2(0.5f), 0.5f); },
           [](V2 p) {
               float t = Mathf::Clamp01(glm::length(p - V2(0.5f)) / 0.5f);
               return WithAlpha(Color::White(), 1 - t * t * (3 - 2 * t));
           });
    return MakeSprite(P, std::move(name));
}

SpritePtr SoftShadow(int size, float radius, float blur, std::string name) {
    Painter P(size, size);
    float u = float(size);
    float m = blur / u;
    P.Fill([&](V2 p) { return sdRoundBox(p, V2(0.5f), V2(0.5f - m), radius / u); }, Solid(Color(0, 0, 0, 0.45f)), blur);
    float b = radius + blur * 2;
    return MakeSprite(P, std::move(name), Vector4(b, b, b, b));
}

SpritePtr Named(const std::string& name) {
    auto it = Makers().find(name);
    return it == Makers().end() ? nullptr : it->second();
}

}  // namespace SpriteFactory

SpritePtr Sprites::Get(const std::string& name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    if (it != reg.end()) return it->second;
    SpritePtr s = SpriteFactory::Named(name);
    if (!s) {
        Log::Warning("No sprite named " + name);
        return nullptr;
    }
    reg.emplace(name, s);
    return s;
}

void Sprites::Register(const std::string& name, SpritePtr sprite) { Registry()[name] = std::move(sprite); }

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names;
    for (const auto& [name, maker] : Makers()) names.push_back(name);
    return names;
}

void Sprites::Clear() { Registry().clear(); }


namespace SpriteFactory {

SpritePtr Avatar(const AvatarStyle& st, std::string name) {
    Painter P(256, 256);
    const Color dark = Mix(st.suit, Color::Black(), 0.35f);
    auto shoulders = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.02f), V2(0.36f, 0.24f), 0.2f); };
    auto head = [](V2 p) { return sdCircle(p, V2(0.5f, 0.54f), 0.23f); };
    auto figure = [&](V2 p) { return Union(shoulders(p), head(p)); };
    Shadow(P, figure);
    P.Fill([&](V2 p) { return figure(p) - 0.03f; }, Solid(kInk));
    // Behind the head: long hair, a cape, a high collar.
    if (st.head == AvatarHead::Hair || st.head == AvatarHead::Bow) {
        auto hairBack = [](V2 p) { return Union(sdCircle(p, V2(0.5f, 0.56f), 0.27f), sdRoundBox(p, V2(0.5f, 0.36f), V2(0.26f, 0.16f), 0.1f)); };
        P.Fill([&](V2 p) { return hairBack(p) - 0.03f; }, Solid(kInk));
        P.Fill(hairBack, Vertical(Mix(st.hair, Color::White(), 0.2f), st.hair, 0.2f, 0.8f));
    }
    if (st.head == AvatarHead::Collar) {
        V2 v[4] = {{0.18f, 0.22f}, {0.82f, 0.22f}, {0.92f, 0.62f}, {0.08f, 0.62f}};
        P.Fill([&](V2 p) { return sdPolygon(p, v, 4) - 0.03f; }, Solid(kInk));
        P.Fill([&](V2 p) { return sdPolygon(p, v, 4); }, Vertical(Mix(st.accent, Color::White(), 0.2f), st.accent, 0.2f, 0.6f));
    }
    P.Fill(shoulders, Vertical(Mix(st.suit, Color::White(), 0.25f), dark, -0.2f, 0.26f));
    // Head: bare skin or a full mask.
    bool masked = st.head == AvatarHead::NinjaMask || st.head == AvatarHead::GuardMask || st.head == AvatarHead::SpiderMask;
    Color face = masked ? (st.head == AvatarHead::SpiderMask ? st.suit : st.hair) : st.skin;
    P.Fill(head, Vertical(Mix(face, Color::White(), 0.2f), Mix(face, Color::Black(), 0.12f), 0.3f, 0.78f));
    if (st.head == AvatarHead::SpiderMask) {
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * Mathf::PI / 4;
            P.Fill([&](V2 p) { return std::max(sdSegment(p, V2(0.5f, 0.54f), V2(0.5f, 0.54f) + 0.23f * V2(std::cos(a), std::sin(a)), 0.006f), head(p)); },
                   Solid(WithAlpha(Color::Black(), 0.45f)));
        }
        for (float r : {0.1f, 0.17f})
            P.Fill([&](V2 p) { return std::max(std::abs(sdCircle(p, V2(0.5f, 0.54f), r)) - 0.005f, head(p)); }, Solid(WithAlpha(Color::Black(), 0.45f)));
        for (float s : {-1.0f, 1.0f}) {
            V2 eye[3] = {{0.5f + s * 0.04f, 0.52f}, {0.5f + s * 0.17f, 0.53f}, {0.5f + s * 0.10f, 0.64f}};
            P.Fill([&](V2 p) { return sdPolygon(p, eye, 3) - 0.022f; }, Solid(kInk));
            P.Fill([&](V2 p) { return sdPolygon(p, eye, 3) - 0.006f; }, Solid(Color::White()));
        }
    } else if (st.head == AvatarHead::GuardMask) {
        // A plain mask with one white symbol.
        P.Fill([](V2 p) { return std::abs(sdCircle(p, V2(0.5f, 0.55f), 0.085f)) - 0.018f; }, Solid(Color::White()));
    } else {
        if (st.head == AvatarHead::NinjaMask) {
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.56f), V2(0.2f, 0.055f), 0.05f); }, Solid(st.skin));
            P.Fill([&](V2 p) { return std::max(sdRoundBox(p, V2(0.5f, 0.66f), V2(0.3f, 0.03f), 0.01f), head(p) - 0.01f); }, Solid(st.accent));
            P.Fill([&](V2 p) { return sdSegment(p, V2(0.72f, 0.66f), V2(0.86f, 0.56f), 0.022f); }, Solid(st.accent));
        }
        // Eyes with a highlight, a smile.
        for (float x : {0.42f, 0.58f}) {
            P.Fill([&](V2 p) { return sdCircle(p, V2(x, 0.56f), 0.032f); }, Solid(kInk));
            P.Fill([&](V2 p) { return sdCircle(p, V2(x + 0.01f, 0.57f), 0.011f); }, Solid(Color::White()));
        }
        if (st.head != AvatarHead::NinjaMask)
            P.Fill([](V2 p) { return sdArc(p, V2(0.5f, 0.50f), 0.07f, Mathf::PI * 1.15f, Mathf::PI * 1.85f, 0.012f); }, Solid(kInk));
    }
    // On top of the head.
    switch (st.head) {
        case AvatarHead::Hardhat: {
            auto hat = [](V2 p) {
                return Union(std::max(sdCircle(p, V2(0.5f, 0.62f), 0.22f), 0.64f - p.y), sdRoundBox(p, V2(0.5f, 0.645f), V2(0.29f, 0.028f), 0.02f));
            };
            Body(P, hat, {Color::Hex(0xFFEE7A), st.accent, kInk, 0.03f, 0.35f}, 0.6f, 0.85f);
            P.Fill([&](V2 p) { return std::max(sdRoundBox(p, V2(0.5f, 0.74f), V2(0.03f, 0.12f), 0.02f), hat(p)); }, Solid(WithAlpha(Color::White(), 0.6f)));
            break;
        }
        case AvatarHead::Hair:
        case AvatarHead::Collar: {
            auto fringe = [](V2 p) { return std::max(sdCircle(p, V2(0.5f, 0.58f), 0.245f), 0.66f - p.y + 0.04f * std::sin(p.x * 40)); };
            Body(P, fringe, {Mix(st.hair, Color::White(), 0.25f), st.hair, kInk, 0.025f, 0.2f}, 0.62f, 0.84f);
            if (st.head == AvatarHead::Collar)
                for (float x : {0.31f, 0.69f})
                    P.Fill([&](V2 p) { return std::max(sdCircle(p, V2(x, 0.64f), 0.05f), fringe(p)); }, Solid(Color::Hex(0xD8DCE4)));
            break;
        }
        case AvatarHead::Bow: {
            auto bow = [](V2 p) {
                V2 l[3] = {{0.5f, 0.78f}, {0.30f, 0.88f}, {0.32f, 0.68f}};
                V2 r[3] = {{0.5f, 0.78f}, {0.70f, 0.88f}, {0.68f, 0.68f}};
                return Union(Union(sdPolygon(p, l, 3) - 0.02f, sdPolygon(p, r, 3) - 0.02f), sdCircle(p, V2(0.5f, 0.78f), 0.04f));
            };
            Body(P, bow, {Mix(st.accent, Color::White(), 0.3f), st.accent, kInk, 0.03f, 0.3f}, 0.66f, 0.9f);
            P.Fill([](V2 p) { return Union(sdCircle(p, V2(0.42f, 0.50f), 0.03f), sdCircle(p, V2(0.58f, 0.50f), 0.03f)); },
                   Solid(WithAlpha(Color::Hex(0xFF6F91), 0.6f)));
            break;
        }
        case AvatarHead::TopHat: {
            auto hat = [](V2 p) {
                return Union(sdRoundBox(p, V2(0.5f, 0.86f), V2(0.15f, 0.13f), 0.02f), sdRoundBox(p, V2(0.5f, 0.72f), V2(0.27f, 0.03f), 0.03f));
            };
            Body(P, hat, {Color::Hex(0x4A4F63), Color::Hex(0x1C1F2B), kInk, 0.03f, 0.2f}, 0.7f, 0.99f);
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.78f), V2(0.15f, 0.025f), 0.0f); }, Solid(st.accent));
            P.Fill([](V2 p) {
                return Union(sdSegment(p, V2(0.40f, 0.47f), V2(0.49f, 0.49f), 0.022f), sdSegment(p, V2(0.51f, 0.49f), V2(0.60f, 0.47f), 0.022f));
            }, Solid(st.hair));
            P.Fill([](V2 p) { return std::abs(sdCircle(p, V2(0.58f, 0.56f), 0.05f)) - 0.008f; }, Solid(st.accent));
            break;
        }
        case AvatarHead::WingedHelmet: {
            auto helmet = [](V2 p) { return std::max(sdCircle(p, V2(0.5f, 0.60f), 0.24f), 0.62f - p.y); };
            auto wings = [](V2 p) {
                V2 l[3] = {{0.28f, 0.66f}, {0.06f, 0.90f}, {0.20f, 0.62f}};
                V2 r[3] = {{0.72f, 0.66f}, {0.94f, 0.90f}, {0.80f, 0.62f}};
                return Union(sdPolygon(p, l, 3) - 0.02f, sdPolygon(p, r, 3) - 0.02f);
            };
            Body(P, wings, {Color::White(), Color::Hex(0xC9D3E0), kInk, 0.03f, 0}, 0.6f, 0.92f);
            Body(P, helmet, {Color::Hex(0xF4F7FB), Color::Hex(0x98A5B8), kInk, 0.03f, 0.35f}, 0.6f, 0.86f);
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.12f), V2(0.12f, 0.05f), 0.03f); }, Solid(st.accent));
            break;
        }
        case AvatarHead::NinjaMask:
        case AvatarHead::GuardMask:
        case AvatarHead::SpiderMask: break;
    }
    // A chest badge in the accent colour.
    if (st.head != AvatarHead::WingedHelmet && st.head != AvatarHead::NinjaMask)
        P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.13f), 0.045f); }, Solid(st.accent));
    return MakeSprite(P, std::move(name));
}

SpritePtr LevelBadge(const Color& top, const Color& bottom, int theme, std::string name) {
    Painter P(192, 192);
    V2 c(0.5f, 0.5f);
    auto disc = [&](V2 p) { return sdCircle(p, c, 0.42f); };
    Sticker(P, disc, {top, bottom, kInk, 0.04f, 0.3f}, 0.08f, 0.92f);
    P.Fill([&](V2 p) { return std::abs(sdCircle(p, c, 0.36f)) - 0.012f; }, Solid(WithAlpha(Color::White(), 0.55f)));
    auto inside = [&](V2 p) { return sdCircle(p, c, 0.34f); };
    Color glyph = Color::White();
    switch (((theme % 3) + 3) % 3) {
        case 0:  // towers
            for (int i = 0; i < 3; ++i) {
                float x = 0.34f + float(i) * 0.16f, h = i == 1 ? 0.26f : 0.17f;
                P.Fill([&](V2 p) { return std::max(sdRoundBox(p, V2(x, 0.26f + h * 0.5f), V2(0.06f, h * 0.5f + 0.05f), 0.01f), inside(p)); },
                       Solid(glyph));
                for (int w = 0; w < 3; ++w)
                    P.Fill([&](V2 p) { return sdRoundBox(p, V2(x, 0.30f + float(w) * 0.07f), V2(0.02f, 0.018f), 0.004f); }, Solid(bottom));
            }
            break;
        case 1: {  // peaks
            V2 a[3] = {{0.18f, 0.28f}, {0.42f, 0.68f}, {0.66f, 0.28f}};
            V2 b[3] = {{0.42f, 0.28f}, {0.64f, 0.56f}, {0.86f, 0.28f}};
            P.Fill([&](V2 p) { return std::max(Union(sdPolygon(p, a, 3), sdPolygon(p, b, 3)), inside(p)); }, Solid(glyph));
            V2 snow[3] = {{0.34f, 0.55f}, {0.42f, 0.68f}, {0.50f, 0.55f}};
            P.Fill([&](V2 p) { return sdPolygon(p, snow, 3); }, Solid(bottom));
            break;
        }
        default:  // waves and sun
            P.Fill([&](V2 p) { return sdCircle(p, V2(0.5f, 0.6f), 0.1f); }, Solid(glyph));
            for (int i = 0; i < 2; ++i)
                P.Fill([&](V2 p) { return std::max(std::abs(p.y - (0.38f - float(i) * 0.1f) - 0.03f * std::sin(p.x * 30)) - 0.02f, inside(p)); },
                       Solid(glyph));
            break;
    }
    return MakeSprite(P, std::move(name));
}

}  // namespace SpriteFactory

}  // namespace rd
