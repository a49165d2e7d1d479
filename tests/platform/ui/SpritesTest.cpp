// The picture registry measures a picture when it is asked for and paints it when it is first
// read (a frame drawing it), with the pixels an eager paint gives; with painting off nothing is
// ever painted.
#include <gtest/gtest.h>

#include "platform/ui/SpritePainter.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UITexture.h"

namespace rd {
namespace {

using namespace SpritePaint;

int g_paints = 0;  // runs of the maker that painted pixels

SpritePtr Ring() {
    Painter p(24, 40);
    // A run that merely measures the picture, with painting off, is not counted.
    if (Painter::painting()) ++g_paints;
    p.Fill([](V2 q) { return std::abs(sdCircle(q, V2(0.5f, 0.8f), 0.3f)) - 0.05f; }, Solid(Color::White()));
    return MakeSprite(p, "test_ring", Vector4(1, 2, 3, 4));
}

class SpritesTest : public ::testing::Test {
protected:
    // The counter and the painting switch outlive a test. Restoring the switch in TearDown keeps a
    // test that turned it off from blanking the pictures of the next, even if it stopped early.
    void SetUp() override { g_paints = 0; }
    void TearDown() override { Painter::SetPainting(true); }
};

TEST_F(SpritesTest, APictureIsMeasuredWhenAskedForAndPaintedWhenFirstRead) {
    // Calling the maker directly paints at once and gives the pixels to compare with. The counter
    // is then cleared so that it shows just the registry's own runs.
    const std::vector<uint8_t> eager = Ring()->texture->pixels();
    g_paints = 0;
    Sprites::AddMaker("test_ring_lazy", Ring);
    SpritePtr s = Sprites::Get("test_ring_lazy");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size, Vector2(24, 40));
    EXPECT_EQ(s->border, Vector4(1, 2, 3, 4));
    EXPECT_FALSE(s->texture->painted());
    EXPECT_EQ(g_paints, 0);

    // Reading the pixels is what sets off the painting. The later Get must return the same sprite
    // without a second run.
    EXPECT_EQ(s->texture->pixels(), eager);
    EXPECT_TRUE(s->texture->painted());
    EXPECT_EQ(Sprites::Get("test_ring_lazy"), s);
    EXPECT_EQ(g_paints, 1);
}

TEST_F(SpritesTest, APictureHandedOverIsPaintedAgainTheSameUntilItIsEdited) {
    const std::vector<uint8_t> eager = Ring()->texture->pixels();
    g_paints = 0;
    Sprites::AddMaker("test_ring_handed", Ring);
    // The pointer from Get is dropped here, so t depends on the registry holding on to the sprite.
    UITexture& t = *Sprites::Get("test_ring_handed")->texture;
    ASSERT_TRUE(t.repaintable());
    EXPECT_EQ(t.TakePixels(), eager);
    EXPECT_FALSE(t.painted()) << "the texture keeps no copy";
    // The first paint went out with TakePixels, so this read has to run the maker again, which
    // makes two.
    EXPECT_EQ(t.pixels(), eager);
    EXPECT_EQ(g_paints, 2);

    // The maker can't reproduce an edit. From here on the texture must keep its buffer, and the
    // count stays at two.
    t.EditPixels()[0] = 7;
    EXPECT_FALSE(t.repaintable()) << "an edit is not the painter's picture any more";
    EXPECT_EQ(t.TakePixels()[0], 7);
    EXPECT_TRUE(t.painted()) << "a texture nothing can paint again hands over a copy";
    EXPECT_EQ(t.pixels()[0], 7);
    EXPECT_EQ(g_paints, 2);
}

TEST_F(SpritesTest, WithPaintingOffAPictureIsNeverPainted) {
    Painter::SetPainting(false);
    Sprites::AddMaker("test_ring_blank", Ring);
    SpritePtr s = Sprites::Get("test_ring_blank");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->texture->painted()) << "no pixel buffer until something reads it";
    for (uint8_t v : s->texture->pixels()) ASSERT_EQ(v, 0);
    // A blank picture still has its full buffer, 24 × 40 × 4 = 3840 bytes, for code that reads it
    // by its size.
    EXPECT_EQ(s->texture->pixels().size(), size_t(24 * 40 * 4));
    EXPECT_EQ(g_paints, 0);
}

}  // namespace
}  // namespace rd
