#pragma once
// Sprites drawn by code: anti-aliased shapes from signed distance fields, painted in layers
// (drop shadow, dark outline, vertical gradient body, gloss) for the look of a casual mobile game.
// Nine-slice sprites carry borders that keep their corners, bevel lip and gloss intact.
//
// The named registry (Sprites) makes each picture on first request and keeps it. Names:
//   nine-slice: button_green, button_blue, button_orange, button_red, button_purple, button_yellow,
//     button_gray, panel, panel_dark, panel_header, pill, pill_dark, bar_fill, rounded, frame,
//     shadow
//   shapes: white, circle, circle_soft, ring, glow, switch_on, switch_off (220 × 100 pill switches)
//   icons: icon_coin, icon_gem, icon_gear, icon_play, icon_lock, icon_gift, icon_wheel, icon_star,
//     icon_star_empty, icon_check, icon_cross, icon_restart, icon_skull, icon_bone, icon_video,
//     icon_trophy, icon_shop, icon_music, icon_sound, icon_pointer, icon_hand, icon_arrow,
//     icon_character, icon_character_broken, icon_flag, icon_pause, icon_vibrate, icon_home, icon_crown
//   skeleton widget (all the same size, drawn over each other): skeleton_full, skeleton_skull,
//     skeleton_ribs, skeleton_pelvis, skeleton_arms, skeleton_legs, and one per limb bone:
//     skeleton_hand_left_1/_2, skeleton_hand_right_1/_2, skeleton_leg_left_1/_2, skeleton_leg_right_1/_2
//     (_1 the upper bone, _2 the lower with hand or foot; left is the viewer's left)
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace rd {

struct RoundedRectStyle {
    int width = 128, height = 128;  ///< pixels
    float radius = 36;              ///< pixels
    Color top = Color::White();     ///< gradient of the face
    Color bottom = Color::White();
    float outline = 0;  ///< pixels of dark border around everything
    Color outlineColor = Color::Black();
    float lip = 0;  ///< pixels of bevel under the face
    Color lipColor = Color::Black();
    float gloss = 0;  ///< alpha of the top highlight
};

/// A character bust for skin pictures: what covers the head, and the colours.
enum class AvatarHead { Hardhat, Hair, NinjaMask, GuardMask, Bow, TopHat, SpiderMask, WingedHelmet, Collar };
struct AvatarStyle {
    AvatarHead head = AvatarHead::Hardhat;
    Color suit = Color::Hex(0x1E8BE6);
    Color skin = Color::Hex(0xFFD2A6);
    Color hair = Color::Hex(0x4A2E1A);
    Color accent = Color::Hex(0xFFC51F);
};

namespace SpriteFactory {

/// A nine-slice rounded rectangle; its borders keep the corners and the lip.
SpritePtr RoundedRect(const RoundedRectStyle& style, std::string name);
/// A button face in a colour: light top, base bottom, darker lip and outline.
SpritePtr ButtonFace(const Color& light, const Color& base, const Color& lip, const Color& outline, std::string name);
SpritePtr Circle(int diameter, std::string name);
SpritePtr Ring(int diameter, float thickness, std::string name);
/// White, fading from opaque at the centre to clear at the edge.
SpritePtr SoftCircle(int diameter, std::string name);
/// A blurred rounded rectangle (nine-slice) to lay under panels.
SpritePtr SoftShadow(int size, float radius, float blur, std::string name);
/// A character bust (256 × 256 px) with a sticker outline.
SpritePtr Avatar(const AvatarStyle& style, std::string name);
/// A round badge of a level group: `theme` picks the glyph (0 city, 1 mountains, 2 sea, cycling).
SpritePtr LevelBadge(const Color& top, const Color& bottom, int theme, std::string name);
/// One of the registry's icons or skeleton parts by name; null for an unknown name.
SpritePtr Named(const std::string& name);

}  // namespace SpriteFactory

class Sprites {
public:
    /// The sprite of that name, made on first use; null (with a warning) for an unknown name.
    static SpritePtr Get(const std::string& name);
    /// Adds or replaces a sprite (skin icons, pictures rendered at run time).
    static void Register(const std::string& name, SpritePtr sprite);
    /// Every name the factory can make.
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace rd
