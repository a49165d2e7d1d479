/*
 * Converts a painter's float pixels to an 8-bit, four-channel texture and wraps it in a sprite
 * whose size is the painted size in pixels.
 */
#include "platform/ui/SpritePainter.h"

#include "platform/ui/UITexture.h"

namespace rd::SpritePaint {

std::shared_ptr<UITexture> Painter::Texture() const {
    auto t = std::make_shared<UITexture>(w, h);
    if (px.empty()) return t;
    std::vector<uint8_t>& out = t->EditPixels();
    // Clamping first keeps out-of-range values from wrapping in the byte; 0.5 becomes 128.
    for (size_t i = 0; i < px.size(); ++i)
        for (int k = 0; k < 4; ++k)
            out[i * 4 + size_t(k)] = uint8_t(std::lround(Mathf::Clamp01(px[i][k]) * 255.0f));
    return t;
}

SpritePtr MakeSprite(const Painter& p, std::string name, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = p.Texture();
    s->size = {float(p.w), float(p.h)};
    s->border = border;
    return s;
}

}  // namespace rd::SpritePaint
