#include "platform/ui/Sprites.h"

#include <map>

#include "platform/core/Log.h"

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
    SpritePtr s = maker == Makers().end() ? nullptr : maker->second();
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
