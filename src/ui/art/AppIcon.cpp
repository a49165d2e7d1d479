/*
 * Paints a tile, then the two halves of a bone, then a skull over them on one Painter, and finally
 * turns its float pixels into bytes: the rows are flipped, the colour is divided by alpha and the
 * channels are rounded.
 */
#include "ui/art/AppIcon.h"

#include "ui/art/ArtShapes.h"

namespace rd::art {

std::vector<uint8_t> AppIconPixels(int size) {
    Painter P(size, size);
    auto tile = [](V2 p) { return sdRoundBox(p, V2(0.5f, 0.5f), V2(0.46f, 0.46f), 0.16f); };
    P.FillOutlined(tile, 0.02f, Solid(kInk),
                   Vertical(Color::Hex(0x7FD3FF), Color::Hex(0x2F6FE0), 0.06f, 0.94f));
    // A bone across the lower half, broken in the middle.
    auto left = [](V2 p) { return BoneSdf(p, V2(0.20f, 0.22f), V2(0.45f, 0.30f), 0.045f); };
    auto right = [](V2 p) { return BoneSdf(p, V2(0.55f, 0.31f), V2(0.80f, 0.22f), 0.045f); };
    auto bone = [&](V2 p) { return Union(left(p), right(p)); };
    Sticker(P, bone, kBone, 0.14f, 0.38f);
    auto skull = [](V2 p) { return SkullSdf(p, V2(0.5f, 0.60f), 0.62f); };
    Sticker(P, skull, kBone, 0.34f, 0.88f);

    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The painter's rows run bottom-up and hold premultiplied colour.
            const Vector4& c = P.px[size_t(size - 1 - y) * size_t(size) + size_t(x)];
            float a = Mathf::Clamp01(c.a);
            uint8_t* out = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            // Dividing by alpha undoes the premultiplication: a stored 0.25 at alpha 0.5 becomes
            // 0.5, then 127.5, which lround takes to 128. A fully transparent pixel would divide
            // by zero, so it gets black instead.
            for (int k = 0; k < 3; ++k)
                out[k] = uint8_t(std::lround(a > 0 ? Mathf::Clamp01(c[k] / a) * 255.0f : 0.0f));
            out[3] = uint8_t(std::lround(a * 255.0f));
        }
    return rgba;
}

}  // namespace rd::art
