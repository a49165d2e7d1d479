#pragma once
// Character busts for the skin pictures.
#include <string>

#include "platform/ui/Image.h"

namespace rd::art {

/// What covers the head.
enum class AvatarHead { Hardhat, Hair, NinjaMask, GuardMask, Bow, TopHat, SpiderMask, WingedHelmet, Collar };

struct AvatarStyle {
    AvatarHead head = AvatarHead::Hardhat;
    Color suit = Color::Hex(0x1E8BE6);
    Color skin = Color::Hex(0xFFD2A6);
    Color hair = Color::Hex(0x4A2E1A);
    Color accent = Color::Hex(0xFFC51F);
};

/// A character bust (256 × 256 px) with a sticker outline.
SpritePtr Avatar(const AvatarStyle& style, std::string name);

}  // namespace rd::art
