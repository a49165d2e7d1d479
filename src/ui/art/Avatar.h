#pragma once
// Character busts for the skin pictures (shop, spin, daily reward, pop-ups), drawn from the same
// design as the skin's 3D model.
#include <string>

#include "platform/ui/Image.h"
#include "ui/art/SkinLook.h"

namespace rd::art {

/// A character bust (256 × 256 px) with a sticker outline, in `look`'s colours and accessories.
SpritePtr Avatar(const SkinLook& look, std::string name);

}  // namespace rd::art
