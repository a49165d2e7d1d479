#pragma once
// The sticker look of the game's pictures: a drop shadow, a dark outline, a vertical gradient
// body and a gloss on top; and the palette the pictures share.
#include "platform/ui/SpritePainter.h"

namespace rd::art {

using namespace SpritePaint;

struct Style {
    Color top, bottom, outline;
    float outlineWidth = 0.035f;
    float gloss = 0.35f;
};

template <class Sdf>
void Shadow(Painter& P, Sdf sdf, float grow = 0.035f) {
    P.Fill([&](V2 p) { return sdf(p + V2(0, 0.035f)) - grow; }, Solid(Color(0.05f, 0.05f, 0.12f, 0.35f)),
           0.02f * P.unit);
}

template <class Sdf>
void Body(Painter& P, Sdf sdf, const Style& s, float y0, float y1) {
    if (s.outlineWidth > 0)
        P.FillOutlined(sdf, s.outlineWidth, Solid(s.outline), Vertical(s.top, s.bottom, y0, y1));
    else
        P.Fill(sdf, Vertical(s.top, s.bottom, y0, y1));
    if (s.gloss > 0) {
        float mid = y0 + (y1 - y0) * 0.55f;
        P.Fill([&](V2 p) { return std::max(sdf(p) + 0.03f, mid - p.y); },
               [&](V2 p) {
                   return WithAlpha(Color::White(),
                                    s.gloss * Mathf::Clamp01((p.y - mid) / (y1 - mid) + 0.3f));
               });
    }
}

template <class Sdf>
void Sticker(Painter& P, Sdf sdf, const Style& s, float y0, float y1) {
    Shadow(P, sdf, s.outlineWidth);
    Body(P, sdf, s, y0, y1);
}

inline const Color kInk = Color::Hex(0x2A2F45);
inline const Style kGold{Color::Hex(0xFFE88A), Color::Hex(0xF7A81B), Color::Hex(0x8A4B00)};
inline const Style kWhite{Color::Hex(0xFFFFFF), Color::Hex(0xDCE3EE), kInk};
inline const Style kBone{Color::Hex(0xFFFFFF), Color::Hex(0xE3DCCB), Color::Hex(0x3B3346)};

}  // namespace rd::art
