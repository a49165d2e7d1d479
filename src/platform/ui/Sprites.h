#pragma once
// Pictures by name. A maker taught under a name makes the picture on its first request; the
// registry keeps it from then on. Pictures made at run time are registered whole.
// The first request only measures (the maker runs with painting off, see SpritePaint::Painter):
// the pixels are painted by running the maker again when the texture is first read, which is
// when a frame first draws it. A start-up that builds every screen paints only what it shows.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace rd {

class Sprites {
public:
    using Maker = std::function<SpritePtr()>;

    /// The sprite of that name, made on first use; null (with a warning) for an unknown name.
    static SpritePtr Get(const std::string& name);
    /// Adds or replaces a sprite (skin icons, pictures rendered at run time).
    static void Register(const std::string& name, SpritePtr sprite);
    /// Teaches the registry to make `name`; replaces an earlier maker of that name (a picture
    /// already made under it stays until Register replaces it).
    static void AddMaker(const std::string& name, Maker maker);
    /// Every name a maker was taught.
    static std::vector<std::string> Names();
};

}  // namespace rd
