/*
 * Paints shapes from signed distances, negative inside, and packs them into sprites. Coordinates
 * are fractions of the picture's width with y upwards, so pixel measures are divided by the width
 * before use. RoundedRect layers outline, lip, face and gloss, each fill over the ones before, so
 * their order decides what shows; ButtonFace only fills in a style for it.
 */
#include "platform/ui/SpriteFactory.h"

#include "platform/ui/SpritePainter.h"

namespace rd::SpriteFactory {

using namespace SpritePaint;

SpritePtr RoundedRect(const RoundedRectStyle& st, std::string name) {
    Painter P(st.width, st.height);
    float u = float(st.width);
    float W = float(st.width) / u, H = float(st.height) / u;
    float r = st.radius / u, o = st.outline / u, lip = st.lip / u;
    auto box = [&](float x0, float y0, float x1, float y1, float rad) {
        V2 c((x0 + x1) * 0.5f, (y0 + y1) * 0.5f), half((x1 - x0) * 0.5f, (y1 - y0) * 0.5f);
        // The radius is held to half the shorter side, so an oversized one gives a pill shape;
        // capturing by value lets the returned function outlive this call.
        return [=](V2 p) { return sdRoundBox(p, c, half, std::min(rad, std::min(half.x, half.y))); };
    };
    if (o > 0) P.Fill(box(0, 0, W, H, r), Solid(st.outlineColor));
    float ri = std::max(r - o, 0.0f);
    if (lip > 0) P.Fill(box(o, o, W - o, H - o, ri), Solid(st.lipColor));
    if (o > 0 && st.top.a < 1e-3f && st.bottom.a < 1e-3f) {
        // A frame: punch the middle out.
        auto inner = box(o, o, W - o, H - o, ri);
        for (int y = 0; y < P.h && !P.px.empty(); ++y)
            for (int x = 0; x < P.w; ++x) {
                V2 p((float(x) + 0.5f) / u, (float(y) + 0.5f) / u);
                // Coverage of the hole in pixel terms: 1 from half a pixel inside, 0.5 on the
                // edge, 0 from half a pixel outside, which smooths the cut.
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
        // Alpha rises from a quarter of gloss at the bottom to all of it three quarters of the way
        // up.
        P.Fill(box(o + inset, gBottom, W - o - inset, gTop, std::max(ri - inset, 0.0f)), [&](V2 p) {
            return WithAlpha(Color::White(),
                             st.gloss * Mathf::Clamp01((p.y - gBottom) / (gTop - gBottom) + 0.25f));
        });
    }
    // The lip lies under the lower corners, so only the bottom border grows: radius 40 and lip 12
    // give 40, 52, 40, 40.
    float b = st.radius;
    return MakeSprite(P, std::move(name), Vector4(b, b + st.lip, b, b));
}

SpritePtr ButtonFace(const Color& light, const Color& base, const Color& lip, const Color& outline,
                     std::string name) {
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
    // Distance to the band's middle line, less half the thickness, is negative only within the
    // band.
    P.Fill([t](V2 p) { return std::abs(sdCircle(p, V2(0.5f), 0.5f - t * 0.5f - 1.0f / 256)) - t * 0.5f; },
           Solid(Color::White()));
    return MakeSprite(P, std::move(name));
}

SpritePtr SoftCircle(int diameter, std::string name) {
    Painter P(diameter, diameter);
    P.Fill([](V2 p) { return sdCircle(p, V2(0.5f), 0.5f); },
           [](V2 p) {
               // An S-shaped falloff: halfway out alpha is 0.5, and it levels off at centre and
               // rim.
               float t = Mathf::Clamp01(glm::length(p - V2(0.5f)) / 0.5f);
               return WithAlpha(Color::White(), 1 - t * t * (3 - 2 * t));
           });
    return MakeSprite(P, std::move(name));
}

SpritePtr SoftShadow(int size, float radius, float blur, std::string name) {
    Painter P(size, size);
    float u = float(size);
    float m = blur / u;
    P.Fill([&](V2 p) { return sdRoundBox(p, V2(0.5f), V2(0.5f - m), radius / u); },
           Solid(Color(0, 0, 0, 0.45f)), blur);
    // Covers the margin of one blur width, the corner radius and one more blur width for the fade
    // inside.
    float b = radius + blur * 2;
    return MakeSprite(P, std::move(name), Vector4(b, b, b, b));
}

}  // namespace rd::SpriteFactory
