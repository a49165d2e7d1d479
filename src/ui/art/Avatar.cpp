/*
 * Paints a character in layers from back to front on one Painter, where a later fill covers what
 * lies under it, so the order of the calls is part of the drawing. The look's type picks the
 * shapes through four switches: behind the figure, on the body, on the face, on and around the
 * head. The look's colours fill most of them. HeadSdf and ShouldersSdf are the geometry the layers
 * share: they are painted themselves and also serve as masks in OnHead and OnBody. Coordinates are
 * fractions of the canvas with y up, and a negative distance means inside.
 */
#include "ui/art/Avatar.h"

#include "ui/art/StickerStyle.h"

namespace rd::art {
namespace {

// The head circle spans x 0.27 to 0.73 and y 0.31 to 0.77. Hair, hats, ears and lenses below use
// literal coordinates fitted to it, so moving the head means moving them as well.
const V2 kHead(0.5f, 0.54f);
constexpr float kHeadR = 0.23f;

float HeadSdf(V2 p) {
    return sdCircle(p, kHead, kHeadR);
}
// The box is centred at y 0.02, so its lower part runs off the canvas and the bust ends at the
// bottom edge. Its top is 0.02 + 0.24 = 0.26, where the sleeve and chest gradients end too.
float ShouldersSdf(V2 p) {
    return sdRoundBox(p, V2(0.5f, 0.02f), V2(0.36f, 0.24f), 0.2f);
}

// t is the share of white mixed in: 0 would leave c as it is and 1 would give white. Darker does
// the same with black.
Color Lighter(const Color& c, float t = 0.22f) {
    return Mix(c, Color::White(), t);
}
Color Darker(const Color& c, float t = 0.3f) {
    return Mix(c, Color::Black(), t);
}

// A shape with the sticker's dark outline under it.
template <class Sdf>
void Outlined(Painter& P, Sdf sdf, const Color& top, const Color& bottom, float y0, float y1,
              float line = 0.025f) {
    // Taking line off the distance grows the shape by that much on all sides. The ink has to go
    // down first: the second fill then covers its middle and leaves a rim, while the other order
    // would hide the colour.
    P.Fill([&](V2 p) { return sdf(p) - line; }, Solid(kInk));
    P.Fill(sdf, Vertical(top, bottom, y0, y1));
}

// Paint clipped to the head.
template <class Sdf>
void OnHead(Painter& P, Sdf sdf, const Color& c) {
    // The larger of two signed distances is negative only where both are, which is the overlap. A
    // shape can therefore run past the head and still be cut at its edge, and the paint stays off
    // the ink rim outside it.
    P.Fill([&](V2 p) { return std::max(sdf(p), HeadSdf(p)); }, Solid(c));
}

template <class Sdf>
void OnBody(Painter& P, Sdf sdf, const Color& c) {
    // The same overlap test against the shoulders, so stripes and lines may be given longer than
    // the body is wide.
    P.Fill([&](V2 p) { return std::max(sdf(p), ShouldersSdf(p)); }, Solid(c));
}

// White, pupil and highlight are stacked in that order. The lambdas capture the loop's x by
// reference, so they hold only as long as Fill evaluates them before it returns.
void Eyes(Painter& P, float y = 0.56f, bool lashes = false) {
    for (float x : {0.42f, 0.58f}) {
        P.Fill([&](V2 p) { return sdCircle(p, V2(x, y), 0.036f); }, Solid(Color::White()));
        P.Fill([&](V2 p) { return sdCircle(p, V2(x, y - 0.004f), 0.024f); }, Solid(kInk));
        // The highlight sits up and to the right and just touches the pupil's edge: its centre is
        // (0.009, 0.012) from the pupil's, a distance of 0.015, and 0.015 + 0.009 is the pupil's
        // radius of 0.024.
        P.Fill([&](V2 p) { return sdCircle(p, V2(x + 0.009f, y + 0.008f), 0.009f); }, Solid(Color::White()));
        if (lashes)
            P.Fill(
                [&](V2 p) { return sdArc(p, V2(x, y), 0.043f, Mathf::PI * 0.2f, Mathf::PI * 0.8f, 0.007f); },
                Solid(kInk));
    }
}

// The arc runs from 207 to 333 degrees, the lower side of a circle of radius 0.07, so the mouth is
// lowest at y 0.43 in the middle and turns up at both ends.
void Smile(Painter& P, const Color& c, float width = 0.012f) {
    P.Fill(
        [&](V2 p) { return sdArc(p, V2(0.5f, 0.50f), 0.07f, Mathf::PI * 1.15f, Mathf::PI * 1.85f, width); },
        Solid(c));
}

void Brows(Painter& P, const Color& c, float y = 0.625f) {
    for (float s : {-1.0f, 1.0f})
        P.Fill(
            [&](V2 p) {
                // s mirrors the brow about x 0.5. The outer end is 0.01 higher than the inner one,
                // so both brows rise away from the nose.
                return sdSegment(p, V2(0.5f + s * 0.05f, y), V2(0.5f + s * 0.12f, y + 0.01f), 0.01f);
            },
            Solid(c));
}

// Hair from the brow up, with a scalloped fringe.
void HairCap(Painter& P, const Color& hair, float line = 0.66f) {
    auto fringe = [line](V2 p) {
        return std::max(sdCircle(p, V2(0.5f, 0.58f), 0.245f), line - p.y + 0.035f * std::sin(p.x * 40));
    };
    Body(P, fringe, {Lighter(hair, 0.25f), hair, kInk, 0.025f, 0.2f}, line - 0.04f, 0.84f);
}

// Web lines over a masked head: rays from the middle and rings.
void Web(Painter& P, const Color& c, float alpha) {
    for (int i = 0; i < 8; ++i) {
        // Eight rays 45 degrees apart, turned by 22.5 degrees so that none lies exactly level or
        // upright.
        float a = float(i) * Mathf::PI / 4 + Mathf::PI / 8;
        OnHead(
            P,
            [&](V2 p) { return sdSegment(p, kHead, kHead + kHeadR * V2(std::cos(a), std::sin(a)), 0.005f); },
            WithAlpha(c, alpha));
    }
    // The absolute distance to a circle, less 0.005, is negative in a thin band on both sides of
    // its edge, which gives a ring 0.01 wide instead of a disc.
    for (float r : {0.1f, 0.17f})
        OnHead(
            P, [&](V2 p) { return std::abs(sdCircle(p, kHead, r)) - 0.005f; }, WithAlpha(c, alpha));
}

void Lenses(Painter& P, const Color& rim, const Color& lens, float size) {
    for (float s : {-1.0f, 1.0f}) {
        // The inner corner stays 0.035 from the middle and size moves only the outer two. At size
        // 1 the right lens has its corners at x 0.535, 0.675 and 0.615; at 1.25 they are at 0.535,
        // 0.71 and 0.635. Mirroring by s reverses the order of the corners, so sdPolygon has to
        // accept either direction.
        V2 eye[3] = {{0.5f + s * 0.035f, 0.52f},
                     {0.5f + s * (0.035f + 0.14f * size), 0.53f + 0.01f * size},
                     {0.5f + s * (0.035f + 0.08f * size), 0.53f + 0.11f * size}};
        // Rim and lens are the same triangle grown by 0.024 and 0.008, which leaves 0.016 of rim
        // showing. The growth also rounds the corners.
        P.Fill([&](V2 p) { return sdPolygon(p, eye, 3) - 0.024f; }, Solid(rim));
        P.Fill([&](V2 p) { return sdPolygon(p, eye, 3) - 0.008f; }, Solid(lens));
    }
}

}  // namespace

// The layers go down as shadow, ink silhouette, things behind, shoulders and chest, body details,
// head and face, then headwear. A type without its own case would get a plain chest, the bare face
// of the default branch and nothing on its head.
SpritePtr Avatar(const SkinLook& look, std::string name) {
    Painter P(256, 256);
    const TypeSkin t = look.type;
    // These three take look.head as the colour of the whole head, and their eyes come from their
    // own cases in the face switch. The other types show look.skin.
    const bool masked = t == TypeSkin::Ninja || t == TypeSkin::SpiderRed || t == TypeSkin::SpiderBlack;
    auto figure = [](V2 p) { return Union(ShouldersSdf(p), HeadSdf(p)); };
    Shadow(P, figure);
    // The head ends at y 0.31 and the shoulders begin at 0.26. Growing both by 0.03 closes that
    // gap of 0.05, so the neck is ink unless something painted behind the figure covers it.
    P.Fill([&](V2 p) { return figure(p) - 0.03f; }, Solid(kInk));

    // Behind the figure: long hair, a cape, a high collar, a squid's tentacles.
    switch (t) {
        case TypeSkin::Lady: {
            // The hair is a circle 0.04 wider than the head on each side plus a box that carries
            // it down over the shoulders. Only what sticks out past the head and body remains
            // visible after the later fills.
            auto back = [](V2 p) {
                return Union(sdCircle(p, V2(0.5f, 0.56f), 0.27f),
                             sdRoundBox(p, V2(0.5f, 0.34f), V2(0.27f, 0.18f), 0.1f));
            };
            Outlined(P, back, Lighter(look.hair), look.hair, 0.2f, 0.8f, 0.03f);
            break;
        }
        case TypeSkin::Thor:
        case TypeSkin::DrStrange: {
            // The two types keep their cape colour in different fields of the look.
            const Color cape = t == TypeSkin::Thor ? look.accent : look.trim;
            // The cape is 0.44 wide on each side of the middle against the shoulders' 0.36, so
            // 0.08 shows beside each arm.
            auto back = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.1f), V2(0.44f, 0.26f), 0.12f); };
            Outlined(P, back, Lighter(cape), Darker(cape), -0.1f, 0.36f, 0.03f);
            if (t == TypeSkin::DrStrange) {
                // The collar widens upwards, from x 0.2 to 0.8 at its foot to 0.06 to 0.94 at y
                // 0.7, so it stands clear of the head on both sides.
                V2 collar[4] = {{0.2f, 0.26f}, {0.8f, 0.26f}, {0.94f, 0.7f}, {0.06f, 0.7f}};
                Outlined(
                    P, [&](V2 p) { return sdPolygon(p, collar, 4); }, Lighter(cape), cape, 0.26f, 0.7f,
                    0.03f);
            }
            break;
        }
        default:
            break;
    }

    // Shoulders in the sleeves' colour, the chest in the top's.
    const Color sleeve = t == TypeSkin::Lady ? look.skin : look.sleeve;
    P.Fill(ShouldersSdf, Vertical(Lighter(sleeve, 0.25f), Darker(sleeve, 0.35f), -0.2f, 0.26f));
    auto chest = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.0f), V2(0.2f, 0.26f), 0.12f); };
    // The chest reaches 0.2 to each side, so the sleeve colour painted just before stays visible
    // beyond it. The overlap with the shoulders keeps the top from spilling over their edge.
    P.Fill([&](V2 p) { return std::max(chest(p), ShouldersSdf(p)); },
           Vertical(Lighter(look.top, 0.25f), Darker(look.top, 0.3f), -0.2f, 0.26f));

    switch (t) {
        case TypeSkin::Builder:
            // Silver stripes of the high-visibility vest, the blue shirt between its sides.
            OnBody(
                P, [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.05f), V2(0.035f, 0.25f), 0.01f); },
                look.sleeve);
            for (float x : {0.38f, 0.62f})
                OnBody(
                    P, [&](V2 p) { return sdRoundBox(p, V2(x, 0.1f), V2(0.022f, 0.2f), 0.005f); }, look.trim);
            // This band goes over the two upright stripes. It reaches 0.3 to each side, past the
            // chest's 0.2, so it runs on across the sleeves.
            OnBody(
                P, [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.08f), V2(0.3f, 0.02f), 0.005f); }, look.trim);
            break;
        case TypeSkin::Lady:
            for (int i = -3; i <= 3; ++i) {
                float a = float(i) * 0.32f;
                // Seven beads on a shallow arc that hangs lowest in the middle: i = 0 gives y
                // 0.22, while i = ±3 gives an angle of 0.96, x 0.5 ± 0.074 and y 0.235.
                V2 c(0.5f + std::sin(a) * 0.09f, 0.255f - std::cos(a) * 0.035f);
                P.Fill([&](V2 p) { return sdCircle(p, c, 0.014f); }, Solid(look.trim));
            }
            break;
        case TypeSkin::Squid:
            // A white zip and collar, a number patch.
            OnBody(
                P, [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.1f), V2(0.008f, 0.16f), 0.0f); }, look.trim);
            OnBody(
                P, [](V2 p) { return std::abs(sdCircle(p, V2(0.5f, 0.36f), 0.1f)) - 0.012f; }, look.trim);
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.64f, 0.15f), V2(0.05f, 0.035f), 0.01f); },
                   Solid(look.trim));
            P.Fill(
                [](V2 p) {
                    // Hollowing the box with the absolute distance leaves only its outline, which
                    // reads as a 0. The two strokes painted next make a 7 beside it.
                    return std::abs(sdRoundBox(p, V2(0.625f, 0.15f), V2(0.012f, 0.02f), 0.0f)) - 0.004f;
                },
                Solid(kInk));
            P.Fill(
                [](V2 p) {
                    return Union(sdSegment(p, V2(0.645f, 0.17f), V2(0.67f, 0.17f), 0.004f),
                                 sdSegment(p, V2(0.67f, 0.17f), V2(0.655f, 0.13f), 0.004f));
                },
                Solid(kInk));
            break;
        case TypeSkin::Poppy:
            // A round white collar with a red button.
            for (float s : {-1.0f, 1.0f})
                P.Fill([&](V2 p) { return sdCircle(p, V2(0.5f + s * 0.07f, 0.25f), 0.07f); },
                       Solid(look.trim));
            // The collar discs have radius 0.07 and centres 0.07 to either side of x 0.5, so they
            // meet exactly above this button.
            P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.15f), 0.02f); }, Solid(look.accent));
            break;
        case TypeSkin::Mogul: {
            // A triangle with its point down makes the V of the open jacket. The tie goes on top
            // and widens from 0.04 at the knot to 0.08 at its lower end.
            V2 shirt[3] = {{0.4f, 0.27f}, {0.6f, 0.27f}, {0.5f, 0.05f}};
            OnBody(
                P, [&](V2 p) { return sdPolygon(p, shirt, 3); }, Color::White());
            V2 tie[4] = {{0.48f, 0.24f}, {0.52f, 0.24f}, {0.54f, 0.1f}, {0.46f, 0.1f}};
            P.Fill([&](V2 p) { return sdPolygon(p, tie, 4) - 0.005f; }, Solid(look.trim));
            P.Fill([](V2 p) { return sdSegment(p, V2(0.3f, 0.08f), V2(0.4f, 0.04f), 0.006f); },
                   Solid(look.accent));
            break;
        }
        case TypeSkin::SpiderRed:
        case TypeSkin::SpiderBlack:
            if (t == TypeSkin::SpiderRed)
                for (float x : {0.2f, 0.8f})
                    OnBody(
                        P, [&](V2 p) { return sdCircle(p, V2(x, 0.0f), 0.12f); }, look.sleeve);
            // The distance to a level line that has no ends; OnBody cuts it off at the shoulders.
            // The upright lines below work the same way, and together they form a grid.
            for (float y : {0.08f, 0.18f})
                OnBody(
                    P, [&](V2 p) { return std::abs(p.y - y) - 0.004f; }, WithAlpha(look.trim, 0.7f));
            for (float x : {0.4f, 0.5f, 0.6f})
                OnBody(
                    P, [&](V2 p) { return std::abs(p.x - x) - 0.004f; }, WithAlpha(look.trim, 0.7f));
            break;
        case TypeSkin::Thor:
            for (float x : {0.43f, 0.57f})
                for (float y : {0.08f, 0.18f})
                    P.Fill([&](V2 p) { return sdCircle(p, V2(x, y), 0.03f); }, Solid(look.trim));
            break;
        case TypeSkin::DrStrange:
            P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.2f), 0.035f); }, Solid(look.accent));
            P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.2f), 0.016f); },
                   Solid(Darker(look.accent, 0.25f)));
            break;
        case TypeSkin::Ninja:
            // The crossed front of the jacket, a sword's grip over the shoulder.
            OnBody(
                P, [](V2 p) { return sdSegment(p, V2(0.42f, 0.27f), V2(0.58f, 0.0f), 0.012f); },
                Lighter(look.top, 0.25f));
            P.Fill([](V2 p) { return sdSegment(p, V2(0.76f, 0.26f), V2(0.86f, 0.42f), 0.025f); },
                   Solid(Color::Hex(0x5A2A1A)));
            // The crosspiece is at a right angle to the grip: its direction (0.08, -0.05) and the
            // grip's (0.10, 0.16) have a dot product of zero. Neither is clipped, so both can
            // stand out past the shoulder.
            P.Fill([](V2 p) { return sdSegment(p, V2(0.72f, 0.25f), V2(0.8f, 0.2f), 0.014f); },
                   Solid(look.accent));
            break;
    }

    // The head: bare skin or a full mask.
    const Color face = masked ? look.head : look.skin;
    P.Fill(HeadSdf, Vertical(Lighter(face, 0.2f), Darker(face, 0.12f), 0.3f, 0.78f));
    switch (t) {
        case TypeSkin::SpiderRed:
            Web(P, look.trim, 0.5f);
            Lenses(P, kInk, look.accent, 1.0f);
            break;
        case TypeSkin::SpiderBlack:
            Web(P, look.trim, 0.8f);
            // Rim and lens get the same colour here, so the eyes come out as single large patches
            // without a border.
            Lenses(P, look.accent, look.accent, 1.25f);
            break;
        case TypeSkin::Ninja:
            // The eye slit and a red headband with its tails.
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.56f), V2(0.19f, 0.05f), 0.045f); },
                   Solid(look.skin));
            Eyes(P, 0.56f);
            // The band is wider than the head and is cut to it. Its tails are plain fills because
            // they start at x 0.72, outside the head's edge at that height, and would vanish under
            // the mask.
            OnHead(
                P, [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.67f), V2(0.3f, 0.028f), 0.01f); }, look.trim);
            P.Fill([](V2 p) { return sdSegment(p, V2(0.72f, 0.67f), V2(0.86f, 0.58f), 0.02f); },
                   Solid(look.trim));
            P.Fill([](V2 p) { return sdSegment(p, V2(0.72f, 0.67f), V2(0.84f, 0.72f), 0.02f); },
                   Solid(look.trim));
            break;
        default: {
            // Ears, eyes, a nose and a mouth.
            for (float s : {-1.0f, 1.0f})
                Outlined(
                    P, [&](V2 p) { return sdCircle(p, V2(0.5f + s * 0.225f, 0.54f), 0.035f); }, look.skin,
                    Darker(look.skin, 0.1f), 0.5f, 0.58f, 0.015f);
            // The head is painted a second time to hide the inner parts of the ears. Their centres
            // are 0.225 from the middle, just inside the radius of 0.23, so without this the ears
            // and their ink would lie on top of the face.
            P.Fill(HeadSdf, Vertical(Lighter(face, 0.2f), Darker(face, 0.12f), 0.3f, 0.78f));
            // Despite its name this holds for Poppy as well: both get lashes and pink cheeks,
            // while the coloured, thicker lips below are for Lady alone.
            bool lady = t == TypeSkin::Lady || t == TypeSkin::Poppy;
            Eyes(P, 0.56f, lady);
            P.Fill([&](V2 p) { return sdCircle(p, V2(0.5f, 0.52f), 0.018f); },
                   Solid(Darker(look.skin, 0.12f)));
            Smile(P, t == TypeSkin::Lady ? look.accent : Color::Hex(0x8E3B36),
                  t == TypeSkin::Lady ? 0.016f : 0.012f);
            if (lady)
                for (float x : {0.39f, 0.61f})
                    P.Fill([&](V2 p) { return sdCircle(p, V2(x, 0.5f), 0.026f); },
                           Solid(WithAlpha(Color::Hex(0xFF6F91), 0.55f)));
            // That leaves Builder, Mogul, Thor and DrStrange with brows.
            if (t != TypeSkin::Lady && t != TypeSkin::Poppy && t != TypeSkin::Squid)
                Brows(P, Darker(look.hair, 0.1f));
            break;
        }
    }

    // On and around the head.
    switch (t) {
        case TypeSkin::Builder: {
            auto hat = [](V2 p) {
                // The dome is a circle cut off below y 0.65, and the brim is a flat box laid
                // across that cut.
                return Union(std::max(sdCircle(p, V2(0.5f, 0.63f), 0.22f), 0.65f - p.y),
                             sdRoundBox(p, V2(0.5f, 0.655f), V2(0.29f, 0.028f), 0.02f));
            };
            Body(P, hat, {Lighter(look.accent, 0.35f), look.accent, kInk, 0.03f, 0.35f}, 0.6f, 0.86f);
            P.Fill(
                [&](V2 p) {
                    // The ridge is given up to y 0.87 although the dome ends at 0.85, and the
                    // overlap with hat trims it to the curve.
                    return std::max(sdRoundBox(p, V2(0.5f, 0.75f), V2(0.03f, 0.12f), 0.02f), hat(p));
                },
                Solid(WithAlpha(Color::White(), 0.6f)));
            break;
        }
        case TypeSkin::Lady:
            HairCap(P, look.hair);
            P.Fill([&](V2 p) { return sdCircle(p, V2(0.68f, 0.72f), 0.035f); }, Solid(look.trim));
            P.Fill([&](V2 p) { return sdCircle(p, V2(0.68f, 0.72f), 0.015f); }, Solid(look.accent));
            break;
        case TypeSkin::Squid: {
            // The mantle rising to a point, its fins and eyes; tentacles beside the face.
            for (float s : {-1.0f, 1.0f})
                for (int k = 0; k < 2; ++k) {
                    // k = 0 is the inner tentacle, 0.23 from the middle and ending at y 0.38. k =
                    // 1 is 0.27 out, ends at 0.32 and is thinner, 0.022 against 0.028. Their upper
                    // ends at y 0.62 go under the mantle, which is painted later.
                    float x = 0.5f + s * (0.23f + 0.04f * float(k)), y0 = 0.62f,
                          y1 = 0.38f - 0.06f * float(k);
                    Outlined(
                        P,
                        [&](V2 p) {
                            return sdSegment(p, V2(x, y0), V2(x + s * 0.02f, y1), 0.028f - 0.006f * float(k));
                        },
                        Lighter(look.accent), look.accent, y1, y0, 0.02f);
                }
            auto mantle = [](V2 p) {
                V2 v[5] = {{0.25f, 0.6f}, {0.75f, 0.6f}, {0.7f, 0.8f}, {0.5f, 0.99f}, {0.3f, 0.8f}};
                return Union(sdPolygon(p, v, 5) - 0.03f,
                             std::max(sdCircle(p, V2(0.5f, 0.6f), 0.255f), 0.6f - p.y));
            };
            auto fins = [](V2 p) {
                V2 l[3] = {{0.42f, 0.86f}, {0.22f, 0.96f}, {0.36f, 0.78f}};
                V2 r[3] = {{0.58f, 0.86f}, {0.78f, 0.96f}, {0.64f, 0.78f}};
                return Union(sdPolygon(p, l, 3) - 0.015f, sdPolygon(p, r, 3) - 0.015f);
            };
            // The fins go down before the mantle so that it covers their roots.
            Body(P, fins, {Lighter(look.accent), Darker(look.accent, 0.1f), kInk, 0.025f, 0}, 0.76f, 0.98f);
            Body(P, mantle, {Lighter(look.accent, 0.3f), look.accent, kInk, 0.03f, 0.3f}, 0.58f, 0.99f);
            for (float x : {0.42f, 0.58f}) {
                P.Fill([&](V2 p) { return sdCircle(p, V2(x, 0.7f), 0.03f); }, Solid(Color::White()));
                P.Fill([&](V2 p) { return sdCircle(p, V2(x, 0.695f), 0.018f); }, Solid(kInk));
            }
            break;
        }
        case TypeSkin::Poppy: {
            HairCap(P, look.hair, 0.68f);
            for (float s : {-1.0f, 1.0f})
                Outlined(
                    P, [&](V2 p) { return sdCircle(p, V2(0.5f + s * 0.26f, 0.56f), 0.075f); },
                    Lighter(look.hair), look.hair, 0.48f, 0.64f, 0.025f);
            auto bow = [](V2 p) {
                // Both triangles have a corner at (0.5, 0.8), and the disc over that point is the
                // knot that hides the join.
                V2 l[3] = {{0.5f, 0.8f}, {0.32f, 0.9f}, {0.34f, 0.7f}};
                V2 r[3] = {{0.5f, 0.8f}, {0.68f, 0.9f}, {0.66f, 0.7f}};
                return Union(Union(sdPolygon(p, l, 3) - 0.02f, sdPolygon(p, r, 3) - 0.02f),
                             sdCircle(p, V2(0.5f, 0.8f), 0.04f));
            };
            Body(P, bow, {Lighter(look.accent, 0.3f), look.accent, kInk, 0.03f, 0.3f}, 0.68f, 0.92f);
            P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.8f), 0.018f); }, Solid(kInk));
            break;
        }
        case TypeSkin::Mogul: {
            HairCap(P, look.hair, 0.7f);
            auto hat = [](V2 p) {
                return Union(sdRoundBox(p, V2(0.5f, 0.87f), V2(0.15f, 0.13f), 0.02f),
                             sdRoundBox(p, V2(0.5f, 0.73f), V2(0.27f, 0.03f), 0.03f));
            };
            Body(P, hat, {Color::Hex(0x4A4F63), Color::Hex(0x1C1F2B), kInk, 0.03f, 0.2f}, 0.7f, 0.99f);
            // The band has the same half-width as the hat's crown, 0.15, so it needs no clipping.
            // It begins just above the brim.
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.79f), V2(0.15f, 0.025f), 0.0f); },
                   Solid(look.accent));
            // The two strokes slope down and outwards from the nose and lie over the raised ends
            // of the smile painted earlier.
            P.Fill(
                [](V2 p) {
                    return Union(sdSegment(p, V2(0.40f, 0.47f), V2(0.49f, 0.49f), 0.022f),
                                 sdSegment(p, V2(0.51f, 0.49f), V2(0.60f, 0.47f), 0.022f));
                },
                Solid(look.hair));
            break;
        }
        case TypeSkin::Thor: {
            // Beard, the steel helmet and its white wings.
            P.Fill([&](V2 p) { return std::max(sdCircle(p, V2(0.5f, 0.44f), 0.14f), p.y - 0.47f); },
                   Solid(look.hair));
            // The beard has just covered the mouth drawn with the face, so it is painted again on
            // top.
            Smile(P, Color::Hex(0x8E3B36));
            auto helmet = [](V2 p) { return std::max(sdCircle(p, V2(0.5f, 0.61f), 0.24f), 0.63f - p.y); };
            auto wings = [](V2 p) {
                V2 l[3] = {{0.28f, 0.67f}, {0.06f, 0.91f}, {0.2f, 0.63f}};
                V2 r[3] = {{0.72f, 0.67f}, {0.94f, 0.91f}, {0.8f, 0.63f}};
                return Union(sdPolygon(p, l, 3) - 0.02f, sdPolygon(p, r, 3) - 0.02f);
            };
            // Wings before helmet, so that the steel covers the inner corners where they are
            // attached.
            Body(P, wings, {Color::White(), Color::Hex(0xC9D3E0), kInk, 0.03f, 0}, 0.6f, 0.92f);
            Body(P, helmet, {Color::Hex(0xF4F7FB), Color::Hex(0x98A5B8), kInk, 0.03f, 0.35f}, 0.6f, 0.86f);
            break;
        }
        case TypeSkin::DrStrange:
            HairCap(P, look.hair);
            // Grey temples: discs at the sides of the head, cut to its edge and painted after the
            // hair so that they lie over it.
            for (float x : {0.3f, 0.7f})
                P.Fill([&](V2 p) { return std::max(sdCircle(p, V2(x, 0.64f), 0.05f), HeadSdf(p)); },
                       Solid(Color::Hex(0xD8DCE4)));
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.39f), V2(0.025f, 0.035f), 0.02f); },
                   Solid(look.hair));
            break;
        case TypeSkin::Ninja:
        case TypeSkin::SpiderRed:
        case TypeSkin::SpiderBlack:
            break;
    }
    // The name is moved into the call, so nothing may read it after this.
    return MakeSprite(P, std::move(name));
}

}  // namespace rd::art
