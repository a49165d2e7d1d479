/*
 * Paints a round level badge into one sprite: a sticker disc in the two given colours, a thin
 * translucent ring, then one of four glyphs picked by the theme. Shapes are distance fields in a
 * unit square with y pointing up. Later fills cover earlier ones, so details are cut into the
 * white glyph by painting over it in the bottom colour.
 */
#include "ui/art/LevelBadge.h"

#include "ui/art/StickerStyle.h"

namespace rd::art {

// Any theme number works: the remainder is made non-negative before the switch, so 5 draws the
// crane and -1 the peaks.
SpritePtr LevelBadge(const Color& top, const Color& bottom, int theme, std::string name) {
    Painter P(192, 192);
    V2 c(0.5f, 0.5f);
    auto disc = [&](V2 p) { return sdCircle(p, c, 0.42f); };
    Sticker(P, disc, {top, bottom, kInk, 0.04f, 0.3f}, 0.08f, 0.92f);
    // The absolute value turns the circle into a band from radius 0.348 to 0.372, just outside the
    // 0.34 limit the glyphs are clipped to.
    P.Fill([&](V2 p) { return std::abs(sdCircle(p, c, 0.36f)) - 0.012f; },
           Solid(WithAlpha(Color::White(), 0.55f)));
    // Taking the max with this field keeps only what lies inside the disc, so wide glyphs end
    // before the ring.
    auto inside = [&](V2 p) { return sdCircle(p, c, 0.34f); };
    Color glyph = Color::White();
    // One picture per level theme, in catalogue order: city towers, a building-site crane, a
    // canyon mesa under the sun, snowy peaks with a ski jump.
    switch (((theme % 4) + 4) % 4) {
        case 0:  // towers
            for (int i = 0; i < 3; ++i) {
                float x = 0.34f + float(i) * 0.16f, h = i == 1 ? 0.26f : 0.17f;
                P.Fill(
                    [&](V2 p) {
                        return std::max(
                            sdRoundBox(p, V2(x, 0.26f + h * 0.5f), V2(0.06f, h * 0.5f + 0.05f), 0.01f),
                            inside(p));
                    },
                    Solid(glyph));
                for (int w = 0; w < 3; ++w)
                    P.Fill(
                        [&](V2 p) {
                            // The top window ends at 0.30 + 0.14 + 0.018 = 0.458, under the outer
                            // towers' roof at 0.48, so three rows fit every tower.
                            return sdRoundBox(p, V2(x, 0.30f + float(w) * 0.07f), V2(0.02f, 0.018f), 0.004f);
                        },
                        Solid(bottom));
            }
            break;
        case 1:  // crane: mast, jib, counterweight and a hanging beam
            P.Fill(
                [&](V2 p) {
                    float mast = sdRoundBox(p, V2(0.40f, 0.45f), V2(0.035f, 0.25f), 0.01f);
                    float jib = sdRoundBox(p, V2(0.50f, 0.70f), V2(0.26f, 0.028f), 0.01f);
                    float weight = sdRoundBox(p, V2(0.29f, 0.66f), V2(0.05f, 0.04f), 0.01f);
                    float line = sdSegment(p, V2(0.68f, 0.70f), V2(0.68f, 0.46f), 0.008f);
                    float beam = sdRoundBox(p, V2(0.68f, 0.44f), V2(0.09f, 0.022f), 0.006f);
                    return std::max(Union(Union(Union(mast, jib), Union(weight, line)), beam), inside(p));
                },
                Solid(glyph));
            break;
        case 2: {  // mesa under the sun
            // The sun needs no clipping: its far edge is about 0.28 from the centre.
            P.Fill([&](V2 p) { return sdCircle(p, V2(0.64f, 0.64f), 0.08f); }, Solid(glyph));
            V2 mesa[4] = {{0.16f, 0.24f}, {0.30f, 0.50f}, {0.56f, 0.50f}, {0.72f, 0.24f}};
            P.Fill([&](V2 p) { return std::max(sdPolygon(p, mesa, 4), inside(p)); }, Solid(glyph));
            P.Fill([&](V2 p) { return std::max(std::abs(p.y - 0.40f) - 0.012f, sdPolygon(p, mesa, 4)); },
                   Solid(bottom));
            break;
        }
        default: {  // peaks and a ski jump
            V2 a[3] = {{0.18f, 0.28f}, {0.42f, 0.68f}, {0.66f, 0.28f}};
            V2 b[3] = {{0.42f, 0.28f}, {0.64f, 0.56f}, {0.86f, 0.28f}};
            P.Fill([&](V2 p) { return std::max(Union(sdPolygon(p, a, 3), sdPolygon(p, b, 3)), inside(p)); },
                   Solid(glyph));
            // The cap shares its tip with the left peak and follows its slopes, so move both
            // together.
            V2 snow[3] = {{0.34f, 0.55f}, {0.42f, 0.68f}, {0.50f, 0.55f}};
            P.Fill([&](V2 p) { return sdPolygon(p, snow, 3); }, Solid(bottom));
            P.Fill([&](V2 p) { return sdSegment(p, V2(0.30f, 0.50f), V2(0.56f, 0.30f), 0.02f); },
                   Solid(bottom));
            break;
        }
    }
    return MakeSprite(P, std::move(name));
}

}  // namespace rd::art
