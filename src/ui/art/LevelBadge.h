#pragma once
#include <string>

#include "platform/ui/Image.h"

namespace rd::art {

/// A round badge of a level group (192 px): `theme` picks the glyph (0 city, 1 mountains, 2 sea, cycling).
SpritePtr LevelBadge(const Color& top, const Color& bottom, int theme, std::string name);

}  // namespace rd::art
