/*
 * Hands out sprites by name, building one on its first request and keeping it in a map of finished
 * sprites. Makers sit in a second map, so replacing a maker leaves a finished sprite as it is.
 * While painting is on, Get first runs the maker with painting off, then gives the texture a
 * closure that runs it again for the pixels.
 */
#include "platform/ui/Sprites.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/UITexture.h"

namespace rd {
namespace {

std::map<std::string, Sprites::Maker>& Makers() {
    static std::map<std::string, Sprites::Maker> makers;
    return makers;
}

std::map<std::string, SpritePtr>& Registry() {
    static std::map<std::string, SpritePtr> registry;
    return registry;
}

}  // namespace

SpritePtr Sprites::Get(const std::string& name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    if (it != reg.end()) return it->second;
    auto maker = Makers().find(name);
    SpritePtr s;
    if (maker != Makers().end()) {
        const Maker& make = maker->second;
        // A maker that asks for another sprite while it is measured still gets one painted later.
        static bool measuring = false;
        // With painting already off and no measuring under way, one plain run is enough and no
        // later painting is queued.
        if (!SpritePaint::Painter::painting() && !measuring) {
            s = make();
        } else {
            // Only the outermost call turns painting back on; a nested Get leaves it off for the
            // rest of the outer maker's run.
            bool outer = !measuring;
            measuring = true;
            SpritePaint::Painter::SetPainting(false);
            s = make();
            if (outer) {
                SpritePaint::Painter::SetPainting(true);
                measuring = false;
            }
            // Only a texture of its own (not one shared with another sprite) is painted later.
            if (s && s->texture && s->texture.use_count() == 1) {
                s->texture->PaintLater([make](std::vector<uint8_t>& out) {
                    if (SpritePtr full = make(); full && full->texture) out = full->texture->pixels();
                });
            }
        }
    }
    // A failed lookup is not stored, so a maker added later under this name still works.
    if (!s) {
        Log::Warning("No sprite named " + name);
        return nullptr;
    }
    reg.emplace(name, s);
    return s;
}

void Sprites::Register(const std::string& name, SpritePtr sprite) {
    Registry()[name] = std::move(sprite);
}

void Sprites::AddMaker(const std::string& name, Maker maker) {
    Makers()[name] = std::move(maker);
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names;
    for (const auto& [name, maker] : Makers()) names.push_back(name);
    return names;
}

}  // namespace rd
