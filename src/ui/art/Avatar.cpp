#include "ui/art/Avatar.h"

#include "ui/art/StickerStyle.h"

namespace rd::art {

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
        auto hairBack = [](V2 p) {
            return Union(sdCircle(p, V2(0.5f, 0.56f), 0.27f),
                         sdRoundBox(p, V2(0.5f, 0.36f), V2(0.26f, 0.16f), 0.1f));
        };
        P.Fill([&](V2 p) { return hairBack(p) - 0.03f; }, Solid(kInk));
        P.Fill(hairBack, Vertical(Mix(st.hair, Color::White(), 0.2f), st.hair, 0.2f, 0.8f));
    }
    if (st.head == AvatarHead::Collar) {
        V2 v[4] = {{0.18f, 0.22f}, {0.82f, 0.22f}, {0.92f, 0.62f}, {0.08f, 0.62f}};
        P.Fill([&](V2 p) { return sdPolygon(p, v, 4) - 0.03f; }, Solid(kInk));
        P.Fill([&](V2 p) { return sdPolygon(p, v, 4); },
               Vertical(Mix(st.accent, Color::White(), 0.2f), st.accent, 0.2f, 0.6f));
    }
    P.Fill(shoulders, Vertical(Mix(st.suit, Color::White(), 0.25f), dark, -0.2f, 0.26f));
    // Head: bare skin or a full mask.
    bool masked = st.head == AvatarHead::NinjaMask || st.head == AvatarHead::GuardMask ||
                  st.head == AvatarHead::SpiderMask;
    Color face = masked ? (st.head == AvatarHead::SpiderMask ? st.suit : st.hair) : st.skin;
    P.Fill(head, Vertical(Mix(face, Color::White(), 0.2f), Mix(face, Color::Black(), 0.12f), 0.3f, 0.78f));
    if (st.head == AvatarHead::SpiderMask) {
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * Mathf::PI / 4;
            P.Fill(
                [&](V2 p) {
                    return std::max(sdSegment(p, V2(0.5f, 0.54f),
                                              V2(0.5f, 0.54f) + 0.23f * V2(std::cos(a), std::sin(a)), 0.006f),
                                    head(p));
                },
                Solid(WithAlpha(Color::Black(), 0.45f)));
        }
        for (float r : {0.1f, 0.17f})
            P.Fill(
                [&](V2 p) { return std::max(std::abs(sdCircle(p, V2(0.5f, 0.54f), r)) - 0.005f, head(p)); },
                Solid(WithAlpha(Color::Black(), 0.45f)));
        for (float s : {-1.0f, 1.0f}) {
            V2 eye[3] = {{0.5f + s * 0.04f, 0.52f}, {0.5f + s * 0.17f, 0.53f}, {0.5f + s * 0.10f, 0.64f}};
            P.Fill([&](V2 p) { return sdPolygon(p, eye, 3) - 0.022f; }, Solid(kInk));
            P.Fill([&](V2 p) { return sdPolygon(p, eye, 3) - 0.006f; }, Solid(Color::White()));
        }
    } else if (st.head == AvatarHead::GuardMask) {
        // A plain mask with one white symbol.
        P.Fill([](V2 p) { return std::abs(sdCircle(p, V2(0.5f, 0.55f), 0.085f)) - 0.018f; },
               Solid(Color::White()));
    } else {
        if (st.head == AvatarHead::NinjaMask) {
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.56f), V2(0.2f, 0.055f), 0.05f); },
                   Solid(st.skin));
            P.Fill(
                [&](V2 p) {
                    return std::max(sdRoundBox(p, V2(0.5f, 0.66f), V2(0.3f, 0.03f), 0.01f), head(p) - 0.01f);
                },
                Solid(st.accent));
            P.Fill([&](V2 p) { return sdSegment(p, V2(0.72f, 0.66f), V2(0.86f, 0.56f), 0.022f); },
                   Solid(st.accent));
        }
        // Eyes with a highlight, a smile.
        for (float x : {0.42f, 0.58f}) {
            P.Fill([&](V2 p) { return sdCircle(p, V2(x, 0.56f), 0.032f); }, Solid(kInk));
            P.Fill([&](V2 p) { return sdCircle(p, V2(x + 0.01f, 0.57f), 0.011f); }, Solid(Color::White()));
        }
        if (st.head != AvatarHead::NinjaMask)
            P.Fill(
                [](V2 p) {
                    return sdArc(p, V2(0.5f, 0.50f), 0.07f, Mathf::PI * 1.15f, Mathf::PI * 1.85f, 0.012f);
                },
                Solid(kInk));
    }
    // On top of the head.
    switch (st.head) {
        case AvatarHead::Hardhat: {
            auto hat = [](V2 p) {
                return Union(std::max(sdCircle(p, V2(0.5f, 0.62f), 0.22f), 0.64f - p.y),
                             sdRoundBox(p, V2(0.5f, 0.645f), V2(0.29f, 0.028f), 0.02f));
            };
            Body(P, hat, {Color::Hex(0xFFEE7A), st.accent, kInk, 0.03f, 0.35f}, 0.6f, 0.85f);
            P.Fill(
                [&](V2 p) {
                    return std::max(sdRoundBox(p, V2(0.5f, 0.74f), V2(0.03f, 0.12f), 0.02f), hat(p));
                },
                Solid(WithAlpha(Color::White(), 0.6f)));
            break;
        }
        case AvatarHead::Hair:
        case AvatarHead::Collar: {
            auto fringe = [](V2 p) {
                return std::max(sdCircle(p, V2(0.5f, 0.58f), 0.245f),
                                0.66f - p.y + 0.04f * std::sin(p.x * 40));
            };
            Body(P, fringe, {Mix(st.hair, Color::White(), 0.25f), st.hair, kInk, 0.025f, 0.2f}, 0.62f, 0.84f);
            if (st.head == AvatarHead::Collar)
                for (float x : {0.31f, 0.69f})
                    P.Fill([&](V2 p) { return std::max(sdCircle(p, V2(x, 0.64f), 0.05f), fringe(p)); },
                           Solid(Color::Hex(0xD8DCE4)));
            break;
        }
        case AvatarHead::Bow: {
            auto bow = [](V2 p) {
                V2 l[3] = {{0.5f, 0.78f}, {0.30f, 0.88f}, {0.32f, 0.68f}};
                V2 r[3] = {{0.5f, 0.78f}, {0.70f, 0.88f}, {0.68f, 0.68f}};
                return Union(Union(sdPolygon(p, l, 3) - 0.02f, sdPolygon(p, r, 3) - 0.02f),
                             sdCircle(p, V2(0.5f, 0.78f), 0.04f));
            };
            Body(P, bow, {Mix(st.accent, Color::White(), 0.3f), st.accent, kInk, 0.03f, 0.3f}, 0.66f, 0.9f);
            P.Fill(
                [](V2 p) {
                    return Union(sdCircle(p, V2(0.42f, 0.50f), 0.03f), sdCircle(p, V2(0.58f, 0.50f), 0.03f));
                },
                Solid(WithAlpha(Color::Hex(0xFF6F91), 0.6f)));
            break;
        }
        case AvatarHead::TopHat: {
            auto hat = [](V2 p) {
                return Union(sdRoundBox(p, V2(0.5f, 0.86f), V2(0.15f, 0.13f), 0.02f),
                             sdRoundBox(p, V2(0.5f, 0.72f), V2(0.27f, 0.03f), 0.03f));
            };
            Body(P, hat, {Color::Hex(0x4A4F63), Color::Hex(0x1C1F2B), kInk, 0.03f, 0.2f}, 0.7f, 0.99f);
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.78f), V2(0.15f, 0.025f), 0.0f); },
                   Solid(st.accent));
            P.Fill(
                [](V2 p) {
                    return Union(sdSegment(p, V2(0.40f, 0.47f), V2(0.49f, 0.49f), 0.022f),
                                 sdSegment(p, V2(0.51f, 0.49f), V2(0.60f, 0.47f), 0.022f));
                },
                Solid(st.hair));
            P.Fill([](V2 p) { return std::abs(sdCircle(p, V2(0.58f, 0.56f), 0.05f)) - 0.008f; },
                   Solid(st.accent));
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
            P.Fill([](V2 p) { return sdRoundBox(p, V2(0.5f, 0.12f), V2(0.12f, 0.05f), 0.03f); },
                   Solid(st.accent));
            break;
        }
        case AvatarHead::NinjaMask:
        case AvatarHead::GuardMask:
        case AvatarHead::SpiderMask:
            break;
    }
    // A chest badge in the accent colour.
    if (st.head != AvatarHead::WingedHelmet && st.head != AvatarHead::NinjaMask)
        P.Fill([](V2 p) { return sdCircle(p, V2(0.5f, 0.13f), 0.045f); }, Solid(st.accent));
    return MakeSprite(P, std::move(name));
}

}  // namespace rd::art
