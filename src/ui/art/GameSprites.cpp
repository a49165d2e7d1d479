/*
 * Registers makers for the named sprites. The makers capture nothing and build from constants, so
 * they can run long after Install has returned. Panels, pills, buttons and soft shapes go through
 * SpriteFactory with a filled-in style, while white and glow are painted pixel by pixel. Install
 * ends by calling the icon and skeleton sets, so one call brings those in too. A maker here passes
 * its registry key again as the sprite's name, and the two should stay equal.
 */
#include "ui/art/GameSprites.h"

#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Sprites.h"
#include "ui/art/Icons.h"
#include "ui/art/SkeletonArt.h"
#include "ui/art/StickerStyle.h"

namespace rd::GameSprites {
namespace {

using namespace SpritePaint;

// Both fills have alpha 0.82 and the outline is white at 0.18, so what lies behind the panel shows
// through. Width, height and the other fields not set here keep the defaults of RoundedRectStyle.
SpritePtr PanelDark() {
    RoundedRectStyle s;
    s.radius = 32;
    s.top = Color::Hex(0x1E2A4A, 0.82f);
    s.bottom = Color::Hex(0x141C36, 0.82f);
    s.outline = 3;
    s.outlineColor = Color(1, 1, 1, 0.18f);
    return SpriteFactory::RoundedRect(s, "panel_dark");
}

}  // namespace

void Install() {
    // The seven button faces pass their four colours from lightest to darkest; a new one should
    // keep that order.
    Sprites::AddMaker("button_green", [] {
        return SpriteFactory::ButtonFace(Color::Hex(0x9BEA4F), Color::Hex(0x43B51F), Color::Hex(0x2A7D12),
                                         Color::Hex(0x17450A), "button_green");
    });
    Sprites::AddMaker("button_blue", [] {
        return SpriteFactory::ButtonFace(Color::Hex(0x6FD3FF), Color::Hex(0x1E8BE6), Color::Hex(0x155FA8),
                                         Color::Hex(0x0B2E5E), "button_blue");
    });
    Sprites::AddMaker("button_orange", [] {
        return SpriteFactory::ButtonFace(Color::Hex(0xFFC15A), Color::Hex(0xFF8A1F), Color::Hex(0xC45A00),
                                         Color::Hex(0x5E2A00), "button_orange");
    });
    Sprites::AddMaker("button_red", [] {
        return SpriteFactory::ButtonFace(Color::Hex(0xFF8A7A), Color::Hex(0xE8383D), Color::Hex(0xA31E25),
                                         Color::Hex(0x520B10), "button_red");
    });
    Sprites::AddMaker("button_purple", [] {
        return SpriteFactory::ButtonFace(Color::Hex(0xD39BFF), Color::Hex(0x9143E8), Color::Hex(0x6326AD),
                                         Color::Hex(0x2E0B5E), "button_purple");
    });
    Sprites::AddMaker("button_yellow", [] {
        return SpriteFactory::ButtonFace(Color::Hex(0xFFEE7A), Color::Hex(0xFFC51F), Color::Hex(0xD18E00),
                                         Color::Hex(0x5E3D00), "button_yellow");
    });
    Sprites::AddMaker("button_gray", [] {
        return SpriteFactory::ButtonFace(Color::Hex(0xE3E7EE), Color::Hex(0xAAB3C0), Color::Hex(0x7D8796),
                                         Color::Hex(0x3A404A), "button_gray");
    });
    Sprites::AddMaker("panel", [] {
        RoundedRectStyle s;
        s.radius = 40;
        s.top = Color::Hex(0xFFFFFF);
        s.bottom = Color::Hex(0xDDE5F2);
        s.outline = 6;
        s.outlineColor = Color::Hex(0x27345C);
        s.lip = 8;
        s.lipColor = Color::Hex(0xAEBBD3);
        return SpriteFactory::RoundedRect(s, "panel");
    });
    Sprites::AddMaker("panel_dark", [] { return PanelDark(); });
    Sprites::AddMaker("panel_header", [] {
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
    });
    Sprites::AddMaker("pill", [] {
        RoundedRectStyle s;
        // A side of 64 is twice the radius of 32, so the corners use up the whole shape and it is
        // a full circle until it is stretched. Changing one number without the other would lose
        // the round ends.
        s.width = s.height = 64;
        s.radius = 32;
        return SpriteFactory::RoundedRect(s, "pill");
    });
    Sprites::AddMaker("pill_dark", [] {
        RoundedRectStyle s;
        s.width = s.height = 64;
        s.radius = 32;
        s.top = Color::Hex(0x10162B, 0.75f);
        s.bottom = Color::Hex(0x1E2744, 0.75f);
        s.outline = 3;
        s.outlineColor = Color(1, 1, 1, 0.25f);
        return SpriteFactory::RoundedRect(s, "pill_dark");
    });
    Sprites::AddMaker("bar_fill", [] {
        RoundedRectStyle s;
        s.width = s.height = 64;
        s.radius = 32;
        s.top = Color::White();
        s.bottom = Color::Hex(0xC8CCD4);
        s.gloss = 0.45f;
        return SpriteFactory::RoundedRect(s, "bar_fill");
    });
    Sprites::AddMaker("rounded", [] {
        RoundedRectStyle s;
        s.width = s.height = 96;
        s.radius = 24;
        return SpriteFactory::RoundedRect(s, "rounded");
    });
    Sprites::AddMaker("frame", [] {
        RoundedRectStyle s;
        s.width = s.height = 96;
        s.radius = 28;
        // Only the outline is visible: both ends of the fill are fully transparent, so the middle
        // stays open.
        s.top = s.bottom = Color::Clear();
        s.outline = 6;
        s.outlineColor = Color::White();
        return SpriteFactory::RoundedRect(s, "frame");
    });
    Sprites::AddMaker("shadow", [] { return SpriteFactory::SoftShadow(192, 36, 18, "shadow"); });
    Sprites::AddMaker("white", [] {
        Painter P(4, 4);
        // A constant negative distance counts as inside everywhere, so all 16 pixels are filled
        // without any edge.
        P.Fill([](V2) { return -1.0f; }, Solid(Color::White()));
        return MakeSprite(P, "white");
    });
    Sprites::AddMaker("circle", [] { return SpriteFactory::Circle(128, "circle"); });
    Sprites::AddMaker("circle_soft", [] { return SpriteFactory::SoftCircle(128, "circle_soft"); });
    Sprites::AddMaker("ring", [] { return SpriteFactory::Ring(128, 12, "ring"); });
    Sprites::AddMaker("glow", [] {
        Painter P(256, 256);
        V2 c(0.5f, 0.5f);
        P.Fill([&](V2 p) { return sdCircle(p, c, 0.5f); },
               [&](V2 p) {
                   // t runs from 0 in the middle to 1 at the rim.
                   float t = Mathf::Clamp01(glm::length(p - c) / 0.5f);
                   // The cosine of twelve times the angle peaks twelve times in a full turn and is
                   // mapped from -1..1 to 0..1.
                   float rays = 0.5f + 0.5f * std::cos(std::atan2(p.y - c.y, p.x - c.x) * 12);
                   // The squared falloff reaches zero at the rim, so the glow has no visible edge.
                   // Halfway out, at t = 0.5, alpha is 0.25 on a ray and 0.25 × 0.55 = 0.1375
                   // between two rays.
                   return WithAlpha(Color::White(), (1 - t) * (1 - t) * (0.55f + 0.45f * rays));
               });
        return MakeSprite(P, "glow");
    });
    art::AddIconMakers();
    art::AddSkeletonMakers();
}

}  // namespace rd::GameSprites
