/*
 * Draws the icons and the switch parts, and registers a maker for each under its name. A picture
 * is built from signed distance functions, negative inside, that are joined, cut and filled on a
 * Painter. Icons made of one piece go through Sticker in a single call; those with parts in
 * different colours cast one Shadow from the joined shape and then paint the parts from back to
 * front. Small details follow as plain fills, so the order of the calls decides what stays
 * visible. AddIconMakers fixes the pixel size, and MakeSprite is the last step of each function.
 */
#include "ui/art/Icons.h"

#include "platform/ui/Sprites.h"
#include "ui/art/ArtShapes.h"

namespace rd::art {
namespace {

// Icons are drawn in a unit square, y up.

SpritePtr IconCoin(int n) {
    Painter P(n, n);
    V2 c(0.5f, 0.5f);
    // The coin's edge is at 0.40 and the inner face at 0.30, which leaves a rim 0.10 wide. The
    // shine further down runs along the middle of that rim, at 0.35.
    auto outer = [&](V2 p) { return sdCircle(p, c, 0.40f); };
    Sticker(P, outer, {Color::Hex(0xFFE066), Color::Hex(0xF59E0B), Color::Hex(0x8A4B00), 0.035f, 0}, 0.1f,
            0.9f);
    // Inner face, recessed: the gradient runs the other way.
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.30f); },
           Vertical(Color::Hex(0xF5A623), Color::Hex(0xFFD54A), 0.2f, 0.8f));
    // Embossed star.
    V2 star[10];
    // Ten corners 36 degrees apart, starting straight up. Even ones lie on the outer radius and
    // odd ones on the inner, so the star has five points with one at the top.
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI / 2 + float(i) * Mathf::PI / 5;
        float r = (i % 2 == 0) ? 0.19f : 0.085f;
        star[i] = c + V2(std::cos(a), std::sin(a)) * r;
    }
    // Evaluating at p - (0, 0.012) moves the shape up by 0.012, so this dark star is left showing
    // as a thin edge above the light one painted over it.
    P.Fill([&](V2 p) { return sdPolygon(p - V2(0, 0.012f), star, 10) - 0.01f; }, Solid(Color::Hex(0xC77800)));
    P.Fill([&](V2 p) { return sdPolygon(p, star, 10) - 0.01f; },
           Vertical(Color::Hex(0xFFF6C8), Color::Hex(0xFFD84D), 0.3f, 0.7f));
    // Shine.
    P.Fill([&](V2 p) { return sdArc(p, c, 0.35f, Mathf::PI * 0.58f, Mathf::PI * 0.9f, 0.018f); },
           Solid(WithAlpha(Color::White(), 0.75f)));
    return MakeSprite(P, "icon_coin");
}

SpritePtr IconGem(int n) {
    Painter P(n, n);
    V2 v[5] = {{0.5f, 0.10f}, {0.90f, 0.56f}, {0.72f, 0.80f}, {0.28f, 0.80f}, {0.10f, 0.56f}};
    // Growing the polygon by 0.015 rounds its corners. The facets below are tested against this
    // same shape, so they stay within its edge.
    auto gem = [&](V2 p) { return sdPolygon(p, v, 5) - 0.015f; };
    Sticker(P, gem, {Color::Hex(0x7FF3FF), Color::Hex(0x1F7AE0), Color::Hex(0x0B2E6B), 0.035f, 0}, 0.1f,
            0.8f);
    // Facets: the crown band lighter, two darker side facets.
    V2 crown[4] = {{0.10f, 0.56f}, {0.90f, 0.56f}, {0.72f, 0.80f}, {0.28f, 0.80f}};
    P.Fill([&](V2 p) { return std::max(sdPolygon(p, crown, 4), gem(p)); },
           Solid(WithAlpha(Color::White(), 0.35f)));
    // The facets share the corner at the gem's lowest point, (0.5, 0.10), and start from the lower
    // line of the crown at y 0.56.
    V2 left[3] = {{0.10f, 0.56f}, {0.36f, 0.56f}, {0.5f, 0.10f}};
    P.Fill([&](V2 p) { return std::max(sdPolygon(p, left, 3), gem(p)); },
           Solid(WithAlpha(Color::Hex(0x0B2E6B), 0.25f)));
    // The right facet is tinted white where the left one is tinted dark blue, so the gem looks lit
    // from the right.
    V2 right[3] = {{0.64f, 0.56f}, {0.90f, 0.56f}, {0.5f, 0.10f}};
    P.Fill([&](V2 p) { return std::max(sdPolygon(p, right, 3), gem(p)); },
           Solid(WithAlpha(Color::White(), 0.15f)));
    P.Fill([&](V2 p) { return sdSegment(p, V2(0.30f, 0.70f), V2(0.38f, 0.74f), 0.02f); },
           Solid(WithAlpha(Color::White(), 0.8f)));
    return MakeSprite(P, "icon_gem");
}

SpritePtr IconGear(int n) {
    Painter P(n, n);
    V2 c(0.5f, 0.5f);
    auto gear = [&](V2 p) {
        V2 d = p - c;
        float a = std::atan2(d.y, d.x);
        // cos(a * 8) gives eight teeth in a turn. Multiplying by 2.2 and clamping to ±1 flattens
        // the tips and the gaps and steepens the flanks. The radius then swings between 0.30 -
        // 0.065 = 0.235 and 0.365.
        float teeth = Mathf::Clamp(std::cos(a * 8) * 2.2f, -1.0f, 1.0f);
        float body = glm::length(d) - (0.30f + 0.065f * teeth);
        // Because the radius changes with the angle, body is not a true distance and comes out too
        // large near the flanks. The factor 0.85 reduces it without moving the edge, which stays
        // where the value is zero. The hole in the middle is cut afterwards and is not scaled.
        return Cut(body * 0.85f, sdCircle(p, c, 0.12f));
    };
    Sticker(P, gear, {Color::Hex(0xF4F7FB), Color::Hex(0xA9B6C6), Color::Hex(0x2F3A4D), 0.035f, 0.3f}, 0.12f,
            0.88f);
    return MakeSprite(P, "icon_gear");
}

SpritePtr IconPlay(int n) {
    Painter P(n, n);
    V2 v[3] = {{0.34f, 0.20f}, {0.80f, 0.50f}, {0.34f, 0.80f}};
    // The growth of 0.05 turns the sharp corners into round ones and carries the tip from x 0.80
    // to 0.85.
    auto tri = [&](V2 p) { return sdPolygon(p, v, 3) - 0.05f; };
    Sticker(P, tri, {Color::White(), Color::Hex(0xE6F2E6), Color::Hex(0x1E5B12), 0.03f, 0}, 0.15f, 0.85f);
    return MakeSprite(P, "icon_play");
}

SpritePtr IconLock(int n) {
    Painter P(n, n);
    auto body = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.36f), V2(0.25f, 0.2f), 0.06f); };
    auto shackle = [](V2 p) {
        // A half ring with a straight leg at each end. The legs start where the ring stops, at y
        // 0.56, and go down to 0.45 so that the body can cover their ends.
        return Union(sdArc(p, V2(0.5f, 0.56f), 0.16f, 0, Mathf::PI, 0.05f),
                     Union(sdSegment(p, V2(0.34f, 0.56f), V2(0.34f, 0.45f), 0.05f),
                           sdSegment(p, V2(0.66f, 0.56f), V2(0.66f, 0.45f), 0.05f)));
    };
    // One shadow from both parts together, laid before either. Separate shadows would let the body
    // darken the shackle behind it.
    Shadow(P, [&](V2 p) { return Union(body(p), shackle(p)); });
    Body(P, shackle, {Color::Hex(0xE9EEF3), Color::Hex(0x8D9AAB), kInk, 0.035f, 0.3f}, 0.45f, 0.77f);
    Body(P, body, {Color::Hex(0xFFD95A), Color::Hex(0xF29A0E), Color::Hex(0x7A3E00), 0.035f, 0.35f}, 0.16f,
         0.56f);
    // The keyhole: a disc with a narrow slot below that overlaps it.
    P.Fill(
        [](V2 p) {
            return Union(sdCircle(p, V2(0.5f, 0.40f), 0.055f),
                         sdRoundBox(p, V2(0.5f, 0.30f), V2(0.022f, 0.07f), 0.02f));
        },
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
    // The bow goes first, so the lid painted later covers the bottom of its loops.
    Body(P, bow, ribbon, 0.66f, 0.84f);
    // Smaller dark discs on the same centres make the two loops look hollow.
    P.Fill(
        [](V2 p) {
            return Union(sdCircle(p, V2(0.39f, 0.75f), 0.035f), sdCircle(p, V2(0.61f, 0.75f), 0.035f));
        },
        Solid(Color::Hex(0xC47A00)));
    Style red{Color::Hex(0xFF6F7D), Color::Hex(0xD62839), Color::Hex(0x5E0B16), 0.035f, 0.3f};
    Body(P, box, red, 0.14f, 0.54f);
    // The lid reaches down to y 0.51 and the box up to 0.54, so the lid has to come second to
    // overlap the box.
    Body(P, lid, red, 0.51f, 0.67f);
    auto strap = [&](V2 p) {
        // The strap is given longer than the gift and cut to the joined box and lid. It is painted
        // last, so it runs unbroken over the lid's lower edge.
        return std::max(sdRoundBox(p, V2(0.5f, 0.45f), V2(0.06f, 0.3f), 0.0f), Union(box(p), lid(p)));
    };
    P.Fill(strap, Vertical(ribbon.top, ribbon.bottom, 0.14f, 0.67f));
    return MakeSprite(P, "icon_gift");
}

SpritePtr IconWheel(int n) {
    Painter P(n, n);
    V2 c(0.5f, 0.5f);
    auto rim = [&](V2 p) { return sdCircle(p, c, 0.42f); };
    Shadow(P, rim);
    // The border is the rim's circle grown by 0.03 and laid beneath it.
    P.Fill([&](V2 p) { return rim(p) - 0.03f; }, Solid(Color::Hex(0x3A1F5C)));
    P.Fill(rim, Vertical(Color::Hex(0xFFE27A), Color::Hex(0xF2A007), 0.08f, 0.92f));
    static const uint32_t kSlices[8] = {0xFF4D6D, 0xFFC83D, 0x3EC1FF, 0x7BE04A,
                                        0xB36BFF, 0xFF8A3D, 0x2EE6C5, 0xFF5FC8};
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.35f); },
           [&](V2 p) {
               V2 d = p - c;
               // The added π / 8 is half a slice, which centres slice 0 on the direction to the
               // right instead of starting it there.
               float a = std::atan2(d.y, d.x) + Mathf::PI / 8;
               int i = int(std::floor(a / (Mathf::PI / 4)));
               // atan2 gives -π to π, so i runs from -4 to 4, and % keeps the minus sign in C++.
               // Adding 8 before the second % brings the result into 0..7. The slice on the left
               // is split by the jump in atan2: its halves come in as -4 and 4, and both end up as
               // 4.
               i = ((i % 8) + 8) % 8;
               Color base = Color::Hex(kSlices[i]);
               // The colour is pure in the middle and has a quarter of white mixed in at the
               // slices' outer edge.
               return Mix(base, Color::White(), 0.25f * Mathf::Clamp01((glm::length(d)) / 0.35f));
           });
    // Slice dividers and studs on the rim.
    for (int i = 0; i < 8; ++i) {
        // These angles are the borders between slices: slice 0 covers ±22.5 degrees, and the first
        // divider is at 22.5. The studs sit at 0.385, halfway between the slices' edge at 0.35 and
        // the rim's at 0.42. Changing the offset here means changing it in the colour function
        // too.
        float a = float(i) * Mathf::PI / 4 + Mathf::PI / 8;
        V2 dir(std::cos(a), std::sin(a));
        P.Fill([&](V2 p) { return sdSegment(p, c, c + dir * 0.35f, 0.008f); },
               Solid(WithAlpha(Color::White(), 0.9f)));
        P.Fill([&](V2 p) { return sdCircle(p, c + dir * 0.385f, 0.018f); }, Solid(Color::White()));
    }
    // The hub comes after the dividers to hide the point where all eight meet.
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.085f); }, Solid(Color::Hex(0x3A1F5C)));
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.06f); },
           Vertical(Color::Hex(0xFFF3B0), Color::Hex(0xF2A007), 0.44f, 0.56f));
    return MakeSprite(P, "icon_wheel");
}

SpritePtr IconStar(int n, bool filled) {
    Painter P(n, n);
    // The filled and the empty star share these corners, so exchanging one for the other does not
    // shift the outline. The fixed count of 10 below relies on StarPoints returning ten corners.
    std::vector<V2> v = StarPoints(V2(0.5f, 0.47f), 0.40f, 0.48f);
    auto star = [&](V2 p) { return sdPolygon(p, v.data(), 10) - 0.025f; };
    if (filled)
        Sticker(P, star, {Color::Hex(0xFFF08A), Color::Hex(0xFFB000), Color::Hex(0x8A4B00), 0.035f, 0.4f},
                0.1f, 0.85f);
    else
        Sticker(P, star, {Color::Hex(0x7C86A6), Color::Hex(0x4E5878), Color::Hex(0x232842), 0.035f, 0.15f},
                0.1f, 0.85f);
    return MakeSprite(P, filled ? "icon_star" : "icon_star_empty");
}

SpritePtr IconCheck(int n) {
    Painter P(n, n);
    auto check = [](V2 p) {
        // Both strokes have an end at (0.42, 0.28), so their round ends merge into one smooth
        // corner.
        return Union(sdSegment(p, V2(0.22f, 0.50f), V2(0.42f, 0.28f), 0.075f),
                     sdSegment(p, V2(0.42f, 0.28f), V2(0.80f, 0.72f), 0.075f));
    };
    Sticker(P, check, {Color::Hex(0x9CF06A), Color::Hex(0x37A51C), Color::Hex(0x14450A), 0.035f, 0.3f}, 0.2f,
            0.8f);
    return MakeSprite(P, "icon_check");
}

SpritePtr IconCross(int n) {
    Painter P(n, n);
    auto cross = [](V2 p) {
        return Union(sdSegment(p, V2(0.27f, 0.27f), V2(0.73f, 0.73f), 0.075f),
                     sdSegment(p, V2(0.27f, 0.73f), V2(0.73f, 0.27f), 0.075f));
    };
    Sticker(P, cross, {Color::Hex(0xFF8A80), Color::Hex(0xE0283A), Color::Hex(0x5E0B16), 0.035f, 0.3f}, 0.2f,
            0.8f);
    return MakeSprite(P, "icon_cross");
}

SpritePtr IconRestart(int n) {
    Painter P(n, n);
    V2 c(0.5f, 0.48f);
    // The angles are about 112 and 410 degrees. a1 is past a full turn so that the arc goes the
    // long way round through 360 and leaves its opening at the top, between about 50 and 112
    // degrees.
    float a0 = Mathf::PI * 0.62f, a1 = Mathf::PI * 2.28f;
    V2 tip = c + 0.26f * V2(std::cos(a0), std::sin(a0));
    // The triangle is placed around the point of the circle at a0, which lies inside it.
    V2 head[3] = {tip + V2(-0.17f, 0.02f), tip + V2(0.05f, 0.17f), tip + V2(0.07f, -0.10f)};
    auto arrow = [&](V2 p) {
        // The arc starts 0.25 radians after a0, so its end is tucked under the arrowhead and does
        // not poke out in front of it.
        return Union(sdArc(p, c, 0.26f, a0 + 0.25f, a1, 0.065f), sdPolygon(p, head, 3) - 0.02f);
    };
    Sticker(P, arrow, kWhite, 0.15f, 0.85f);
    return MakeSprite(P, "icon_restart");
}

SpritePtr IconSkull(int n) {
    Painter P(n, n);
    auto skull = [](V2 p) { return SkullSdf(p, V2(0.5f, 0.5f), 1.0f); };
    Sticker(P, skull, kBone, 0.12f, 0.88f);
    return MakeSprite(P, "icon_skull");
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
    Sticker(P, body, {Color::Hex(0xE58BFF), Color::Hex(0x9B2FD6), Color::Hex(0x3B0A5C), 0.035f, 0.3f}, 0.23f,
            0.77f);
    // The triangle's left edge is 0.07 from the middle and its tip 0.15, which keeps its bulk near
    // the centre of the body.
    V2 v[3] = {{0.43f, 0.37f}, {0.65f, 0.50f}, {0.43f, 0.63f}};
    P.Fill([&](V2 p) { return sdPolygon(p, v, 3) - 0.03f; }, Solid(Color::White()));
    return MakeSprite(P, "icon_video");
}

SpritePtr IconTrophy(int n) {
    Painter P(n, n);
    auto cup = [](V2 p) {
        float bowl = std::max(sdCircle(p, V2(0.5f, 0.66f), 0.26f), -(p.y - 0.5f) - 0.16f);
        // The bowl is cut flat at y 0.80, and a wide, thin box is laid over the cut as the lip.
        bowl = Union(std::max(bowl, p.y - 0.80f), sdRoundBox(p, V2(0.5f, 0.78f), V2(0.27f, 0.04f), 0.02f));
        // The handles mirror each other: the right one runs from -108 to 90 degrees and the left
        // one from 90 to 288. Their open sides face the bowl, which closes them.
        float handles = Union(sdArc(p, V2(0.25f, 0.64f), 0.09f, Mathf::PI * 0.5f, Mathf::PI * 1.6f, 0.03f),
                              sdArc(p, V2(0.75f, 0.64f), 0.09f, -Mathf::PI * 0.6f, Mathf::PI * 0.5f, 0.03f));
        // The stem spans y 0.20 to 0.40 and the base 0.11 to 0.23, so they overlap and join
        // without a gap.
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
    // The handle's ends lie at y 0.62, level with the top of the bag, and the bag is painted
    // second to cover them.
    Body(P, handle, {Color::Hex(0xFFFFFF), Color::Hex(0xC9D3E0), kInk, 0.035f, 0}, 0.6f, 0.8f);
    Body(P, bag, {Color::Hex(0xFF9EC7), Color::Hex(0xE23C8A), Color::Hex(0x5C0B33), 0.035f, 0.3f}, 0.14f,
         0.62f);
    // The eyelets are at x 0.36 and 0.64, which is 0.5 ± 0.14, directly below the ends of the
    // handle.
    P.Fill(
        [](V2 p) { return Union(sdCircle(p, V2(0.36f, 0.5f), 0.03f), sdCircle(p, V2(0.64f, 0.5f), 0.03f)); },
        Solid(Color::Hex(0x5C0B33)));
    return MakeSprite(P, "icon_shop");
}

SpritePtr IconMusic(int n) {
    Painter P(n, n);
    auto note = [](V2 p) {
        // The right note stands 0.08 higher than the left one. The stems and the beam rise by the
        // same amount, so a change to one needs the same change in the others.
        float heads = Union(sdCircle(p, V2(0.32f, 0.28f), 0.1f), sdCircle(p, V2(0.68f, 0.36f), 0.1f));
        // The stems are 0.09 to the right of the heads' centres, just inside their radius of 0.1,
        // so they join the heads at the side.
        float stems = Union(sdSegment(p, V2(0.41f, 0.28f), V2(0.41f, 0.74f), 0.03f),
                            sdSegment(p, V2(0.77f, 0.36f), V2(0.77f, 0.82f), 0.03f));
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
        // Two arcs around the middle of the cone's wide end, each opening 0.8 radians, about 46
        // degrees, up and down from level.
        float waves = Union(sdArc(p, V2(0.5f, 0.5f), 0.14f, -0.8f, 0.8f, 0.035f),
                            sdArc(p, V2(0.5f, 0.5f), 0.27f, -0.8f, 0.8f, 0.035f));
        return Union(body, waves);
    };
    Sticker(P, speaker, kWhite, 0.15f, 0.85f);
    return MakeSprite(P, "icon_sound");
}

SpritePtr IconPointer(int n) {
    Painter P(n, n);
    V2 v[3] = {{0.5f, 0.12f}, {0.80f, 0.70f}, {0.20f, 0.70f}};
    // The disc bulges over the triangle's flat top edge and turns it into a pin with a round head
    // and its point at the bottom.
    auto tri = [&](V2 p) { return Union(sdPolygon(p, v, 3) - 0.04f, sdCircle(p, V2(0.5f, 0.70f), 0.2f)); };
    // Unlike the other icons made here, this style has white as its third colour.
    Sticker(P, tri, {Color::Hex(0xFF7A7A), Color::Hex(0xD91E36), Color::White(), 0.045f, 0.35f}, 0.12f, 0.9f);
    P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.70f), 0.07f); }, Solid(Color::White()));
    return MakeSprite(P, "icon_pointer");
}

SpritePtr IconHand(int n) {
    Painter P(n, n);
    auto hand = [](V2 p) {
        // The index finger reaches y 0.85 and the other two stop at 0.58 and 0.54. They all start
        // within the palm or right at its edge, so Union fuses them into one outline.
        float palm = sdRoundBox(p, V2(0.52f, 0.34f), V2(0.2f, 0.17f), 0.1f);
        float index = sdSegment(p, V2(0.42f, 0.45f), V2(0.42f, 0.85f), 0.065f);
        float fingers = Union(sdSegment(p, V2(0.56f, 0.45f), V2(0.56f, 0.58f), 0.06f),
                              sdSegment(p, V2(0.68f, 0.42f), V2(0.68f, 0.54f), 0.055f));
        float thumb = sdSegment(p, V2(0.34f, 0.30f), V2(0.24f, 0.46f), 0.055f);
        return Union(Union(palm, index), Union(fingers, thumb));
    };
    Sticker(P, hand, {Color::Hex(0xFFFFFF), Color::Hex(0xE8E1D6), kInk, 0.035f, 0.25f}, 0.15f, 0.9f);
    return MakeSprite(P, "icon_hand");
}

SpritePtr IconArrow(int n) {
    Painter P(n, n);
    // The corner at y 0.10 is the tip, so the arrow points down.
    V2 v[3] = {{0.5f, 0.10f}, {0.84f, 0.78f}, {0.16f, 0.78f}};
    auto tri = [&](V2 p) { return sdPolygon(p, v, 3) - 0.05f; };
    Sticker(P, tri, {Color::Hex(0xFF7A7A), Color::Hex(0xD91E36), Color::Hex(0x520B10), 0.04f, 0.35f}, 0.1f,
            0.85f);
    P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.62f), 0.07f); }, Solid(Color::White()));
    return MakeSprite(P, "icon_arrow");
}

// A tumbling person: head, body, limbs spread.
float CharacterSdf(V2 p) {
    float head = sdCircle(p, V2(0.5f, 0.76f), 0.12f);
    float body = sdSegment(p, V2(0.5f, 0.60f), V2(0.5f, 0.40f), 0.1f);
    // The arms end at y 0.74, above the shoulders at 0.58, and both arms and legs spread outwards
    // by the same amount on each side.
    float arms = Union(sdSegment(p, V2(0.44f, 0.58f), V2(0.20f, 0.74f), 0.05f),
                       sdSegment(p, V2(0.56f, 0.58f), V2(0.80f, 0.74f), 0.05f));
    float legs = Union(sdSegment(p, V2(0.45f, 0.38f), V2(0.28f, 0.14f), 0.06f),
                       sdSegment(p, V2(0.55f, 0.38f), V2(0.72f, 0.14f), 0.06f));
    return Union(Union(head, body), Union(arms, legs));
}

// Both versions use the same CharacterSdf, so swapping the sprites changes only the colours and
// the details painted on top.
SpritePtr IconCharacter(int n, bool broken) {
    Painter P(n, n);
    Style s = broken ? Style{Color::Hex(0xFF8A80), Color::Hex(0xE0283A), Color::Hex(0x3B0A10), 0.04f, 0.3f}
                     : Style{Color::Hex(0xFFE27A), Color::Hex(0xFF9F1C), Color::Hex(0x3B2300), 0.04f, 0.3f};
    Sticker(P, CharacterSdf, s, 0.1f, 0.9f);
    if (broken) {
        // Crossed-out eyes and a bandage.
        for (float x : {0.45f, 0.55f}) {
            // Together with the next fill this makes an X, 0.05 wide and high, around the point
            // (x, 0.775).
            P.Fill([&](V2 p) { return sdSegment(p, V2(x - 0.025f, 0.75f), V2(x + 0.025f, 0.80f), 0.01f); },
                   Solid(kInk));
            P.Fill([&](V2 p) { return sdSegment(p, V2(x - 0.025f, 0.80f), V2(x + 0.025f, 0.75f), 0.01f); },
                   Solid(kInk));
        }
        P.Fill([](V2 p) { return sdSegment(p, V2(0.30f, 0.52f), V2(0.70f, 0.46f), 0.03f); },
               Solid(Color::White()));
    } else {
        P.Fill(
            [](V2 p) {
                return Union(sdCircle(p, V2(0.45f, 0.78f), 0.02f), sdCircle(p, V2(0.55f, 0.78f), 0.02f));
            },
            Solid(kInk));
        // A round open mouth, in place of the bandage the broken version gets.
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
    // The pole and the cloth share one shadow, cast before either is painted.
    Shadow(P, [&](V2 p) { return Union(pole(p), cloth(p)); });
    Body(P, pole, {Color::Hex(0xF4F7FB), Color::Hex(0xA9B6C6), kInk, 0.035f, 0}, 0.1f, 0.9f);
    // The cloth's border is made by hand, since its colour depends on the position and comes from
    // a function of its own. The 0.035 matches the width given in the pole's style.
    P.Fill([&](V2 p) { return cloth(p) - 0.035f; }, Solid(kInk));
    P.Fill(cloth, [](V2 p) {
        // Squares of 0.1, dark where column plus row is even: the point (0.35, 0.75) gives 3 + 7 =
        // 10 and is dark, while (0.45, 0.75) gives 11 and is white.
        bool dark = (int(std::floor(p.x / 0.1f)) + int(std::floor(p.y / 0.1f))) % 2 == 0;
        return dark ? Color::Hex(0x2A2F45) : Color::White();
    });
    return MakeSprite(P, "icon_flag");
}

SpritePtr IconPause(int n) {
    Painter P(n, n);
    auto bars = [](V2 p) {
        // The bars are centred 0.13 to either side of the middle and are 0.16 wide, which leaves a
        // gap of 0.10.
        return Union(sdRoundBox(p, V2(0.37f, 0.5f), V2(0.08f, 0.26f), 0.04f),
                     sdRoundBox(p, V2(0.63f, 0.5f), V2(0.08f, 0.26f), 0.04f));
    };
    Sticker(P, bars, kWhite, 0.2f, 0.8f);
    return MakeSprite(P, "icon_pause");
}

SpritePtr IconVibrate(int n) {
    Painter P(n, n);
    auto phone = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.5f), V2(0.16f, 0.28f), 0.05f); };
    auto waves = [](V2 p) {
        // A distance far larger than any on the canvas, so the first Union simply takes the line
        // it is given.
        float d = 1e9f;
        for (float s : {-1.0f, 1.0f}) {
            d = Union(d, sdSegment(p, V2(0.5f + s * 0.25f, 0.40f), V2(0.5f + s * 0.25f, 0.60f), 0.025f));
            // The outer lines are shorter than the inner ones, 0.12 against 0.20, so the waves
            // fade with distance from the phone.
            d = Union(d, sdSegment(p, V2(0.5f + s * 0.34f, 0.44f), V2(0.5f + s * 0.34f, 0.56f), 0.025f));
        }
        return d;
    };
    Sticker(
        P, [&](V2 p) { return Union(phone(p), waves(p)); }, kWhite, 0.2f, 0.8f);
    // The screen is centred a little above the phone's middle, which leaves a margin of 0.06 at
    // the top and 0.12 at the bottom.
    P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.53f), V2(0.11f, 0.19f), 0.02f); },
           Solid(Color::Hex(0x6FD3FF)));
    return MakeSprite(P, "icon_vibrate");
}

SpritePtr IconHome(int n) {
    Painter P(n, n);
    auto house = [](V2 p) {
        V2 roof[3] = {{0.14f, 0.52f}, {0.5f, 0.84f}, {0.86f, 0.52f}};
        // The walls rise to y 0.54, past the roof's lower corners at 0.52, so the two merge
        // without a seam.
        return Union(sdPolygon(p, roof, 3) - 0.03f, sdRoundBox(p, V2(0.5f, 0.34f), V2(0.25f, 0.2f), 0.03f));
    };
    Sticker(P, house, kWhite, 0.14f, 0.86f);
    // The door ends at y 0.26 - 0.12 = 0.14, level with the foot of the walls at 0.34 - 0.2.
    P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.26f), V2(0.07f, 0.12f), 0.03f); },
           Solid(Color::Hex(0xFF8A1F)));
    return MakeSprite(P, "icon_home");
}

// The round knob of a switch, centred on `c` (Painter units).
void SwitchKnobAt(Painter& P, V2 c) {
    // Shifted down by 0.04, the shadow reaches 0.40 below c while the ink reaches 0.38, so only a
    // thin crescent shows under the knob.
    P.Fill([&](V2 p) { return sdCircle(p - V2(0, -0.04f), c, 0.36f); },
           Solid(WithAlpha(Color::Black(), 0.25f)));
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.38f); }, Solid(kInk));
    // The gradient's range is in canvas units, not relative to c. It fits a knob at y 0.52, which
    // both callers use; another height would need another range.
    P.Fill([&](V2 p) { return sdCircle(p, c, 0.34f); },
           Vertical(Color::Hex(0xDDE3EC), Color::White(), 0.2f, 0.85f));
}

// A pill switch, 220 × 100 px: green with the knob right when on, grey with it left when off;
// `knob` false leaves the track alone, for switches whose knob slides on its own.
SpritePtr Switch(bool on, bool knob = true) {
    Painter P(220, 100);
    // One unit is 100 pixels, so this canvas is 2.2 units wide and 1 high. It has to be set before
    // the first fill, because the shapes below are measured in it.
    P.unit = 100;
    auto track = [](V2 p) { return sdRoundBox(p, V2(1.1f, 0.5f), V2(1.02f, 0.42f), 0.42f); };
    Color top = on ? Color::Hex(0x9BEA4F) : Color::Hex(0xC9D0DA),
          bottom = on ? Color::Hex(0x2F9E16) : Color::Hex(0x8D97A6);
    P.Fill([&](V2 p) { return track(p) - 0.04f; }, Solid(kInk));
    P.Fill(track, Vertical(bottom, top, 0.1f, 0.9f));
    // Both positions are 0.58 from the track's middle at 1.1. A knob that slides on its own
    // therefore travels 1.16 units, or 116 pixels at this size.
    if (knob) SwitchKnobAt(P, V2(on ? 1.68f : 0.52f, 0.52f));
    // Without a knob the name is switch_track whatever on says, so only one colour of bare track
    // can be registered under it.
    return MakeSprite(P, !knob ? "switch_track" : on ? "switch_on" : "switch_off");
}

// A switch knob on its own, 100 × 100 px, the size it has on the switch.
SpritePtr SwitchKnob() {
    Painter P(100, 100);
    // The same scale as in Switch, which is what gives the separate knob the size of the painted
    // one.
    P.unit = 100;
    SwitchKnobAt(P, V2(0.5f, 0.52f));
    return MakeSprite(P, "switch_knob");
}

SpritePtr IconCrown(int n) {
    Painter P(n, n);
    auto crown = [](V2 p) {
        // The outline goes along the base and then back over the top from right to left, with
        // three peaks and two dips between them.
        V2 v[7] = {{0.16f, 0.26f}, {0.84f, 0.26f}, {0.88f, 0.72f}, {0.67f, 0.50f},
                   {0.5f, 0.80f},  {0.33f, 0.50f}, {0.12f, 0.72f}};
        return sdPolygon(p, v, 7) - 0.02f;
    };
    Sticker(P, crown, kGold, 0.24f, 0.8f);
    // The jewels sit 0.02 above the three peaks: the middle one is at 0.82 over a peak at 0.80.
    for (V2 c : {V2(0.12f, 0.74f), V2(0.5f, 0.82f), V2(0.88f, 0.74f)})
        P.Fill([&](V2 p) { return sdCircle(p, c, 0.05f); }, Solid(Color::Hex(0xFF4D6D)));
    return MakeSprite(P, "icon_crown");
}

}  // namespace

// The names here repeat those given to MakeSprite and should change together with them. Stars,
// characters and switches register one function several times with different flags. The icons are
// 192 pixels square, while the switch parts bring their own sizes.
void AddIconMakers() {
    Sprites::AddMaker("icon_coin", [] { return IconCoin(192); });
    Sprites::AddMaker("icon_gem", [] { return IconGem(192); });
    Sprites::AddMaker("icon_gear", [] { return IconGear(192); });
    Sprites::AddMaker("icon_play", [] { return IconPlay(192); });
    Sprites::AddMaker("icon_lock", [] { return IconLock(192); });
    Sprites::AddMaker("icon_gift", [] { return IconGift(192); });
    Sprites::AddMaker("icon_wheel", [] { return IconWheel(192); });
    Sprites::AddMaker("icon_star", [] { return IconStar(192, true); });
    Sprites::AddMaker("icon_star_empty", [] { return IconStar(192, false); });
    Sprites::AddMaker("icon_check", [] { return IconCheck(192); });
    Sprites::AddMaker("icon_cross", [] { return IconCross(192); });
    Sprites::AddMaker("icon_restart", [] { return IconRestart(192); });
    Sprites::AddMaker("icon_skull", [] { return IconSkull(192); });
    Sprites::AddMaker("icon_bone", [] { return IconBone(192); });
    Sprites::AddMaker("icon_video", [] { return IconVideo(192); });
    Sprites::AddMaker("icon_trophy", [] { return IconTrophy(192); });
    Sprites::AddMaker("icon_shop", [] { return IconShop(192); });
    Sprites::AddMaker("icon_music", [] { return IconMusic(192); });
    Sprites::AddMaker("icon_sound", [] { return IconSound(192); });
    Sprites::AddMaker("icon_pointer", [] { return IconPointer(192); });
    Sprites::AddMaker("icon_hand", [] { return IconHand(192); });
    Sprites::AddMaker("icon_arrow", [] { return IconArrow(192); });
    Sprites::AddMaker("icon_character", [] { return IconCharacter(192, false); });
    Sprites::AddMaker("icon_character_broken", [] { return IconCharacter(192, true); });
    Sprites::AddMaker("icon_flag", [] { return IconFlag(192); });
    Sprites::AddMaker("icon_pause", [] { return IconPause(192); });
    Sprites::AddMaker("icon_vibrate", [] { return IconVibrate(192); });
    Sprites::AddMaker("icon_home", [] { return IconHome(192); });
    Sprites::AddMaker("icon_crown", [] { return IconCrown(192); });
    Sprites::AddMaker("switch_on", [] { return Switch(true); });
    Sprites::AddMaker("switch_off", [] { return Switch(false); });
    // The bare track is the green one, because on is true here.
    Sprites::AddMaker("switch_track", [] { return Switch(true, false); });
    Sprites::AddMaker("switch_knob", [] { return SwitchKnob(); });
}

}  // namespace rd::art
