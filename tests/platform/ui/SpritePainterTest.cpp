/*
 * Paints a small disc with painting on, off and on again, and compares the results. Sizes, borders
 * and names must not depend on the switch; with it off, the pixels must all be zero.
 */
#include <gtest/gtest.h>

#include "platform/ui/SpritePainter.h"
#include "platform/ui/UITexture.h"

namespace rd {
namespace {

using namespace SpritePaint;

SpritePtr Disc() {
    Painter p(32, 16);
    p.Fill([](V2 q) { return sdCircle(q, V2(0.25f, 0.25f), 0.2f); }, Solid(Color::White()));
    return MakeSprite(p, "disc", Vector4(2, 3, 4, 5));
}

uint8_t CentreAlpha(const Sprite& s) {
    const std::vector<uint8_t>& px = s.texture->pixels();
    // Four bytes a pixel, alpha last. Painter coordinates are in units of the width, so the disc's
    // centre (0.25, 0.25) is pixel (8, 8).
    return px[(size_t(8) * 32 + 8) * 4 + 3];
}

TEST(SpritePainterTest, WithPaintingOffAPictureKeepsItsMeasuresAndStaysBlank) {
    SpritePtr painted = Disc();
    Painter::SetPainting(false);
    SpritePtr blank = Disc();
    Painter::SetPainting(true);
    SpritePtr again = Disc();

    EXPECT_EQ(CentreAlpha(*painted), 255);
    EXPECT_EQ(CentreAlpha(*again), 255);
    EXPECT_EQ(blank->size, painted->size);
    EXPECT_EQ(blank->border, painted->border);
    EXPECT_EQ(blank->name, "disc");
    ASSERT_EQ(blank->texture->width(), 32);
    ASSERT_EQ(blank->texture->height(), 16);
    for (uint8_t v : blank->texture->pixels()) ASSERT_EQ(v, 0);
}

}  // namespace
}  // namespace rd
