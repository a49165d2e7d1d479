#pragma once
// Generic pictures drawn by code: rounded rectangles (nine-slice, with outline, bevel lip and
// gloss kept inside the borders), discs, rings and soft shadows. What a game draws from them, and
// under which names, is the game's: see Sprites for the named registry.
#include <string>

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

namespace SpriteFactory {

/// A nine-slice rounded rectangle; its borders keep the corners and the lip.
SpritePtr RoundedRect(const RoundedRectStyle& style, std::string name);
/// A button face in a colour: light top, base bottom, darker lip and outline.
SpritePtr ButtonFace(const Color& light, const Color& base, const Color& lip, const Color& outline,
                     std::string name);
SpritePtr Circle(int diameter, std::string name);
SpritePtr Ring(int diameter, float thickness, std::string name);
/// White, fading from opaque at the centre to clear at the edge.
SpritePtr SoftCircle(int diameter, std::string name);
/// A blurred rounded rectangle (nine-slice) to lay under panels.
SpritePtr SoftShadow(int size, float radius, float blur, std::string name);

}  // namespace SpriteFactory
}  // namespace rd
