// The game's picture catalogue: every name it teaches the registry makes a picture under that
// name, and the pictures are not blank.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Sprites.h"
#include "platform/ui/UITexture.h"
#include "ui/art/GameSprites.h"

namespace rd {
namespace {

TEST(GameSpritesTest, EveryNameMakesAVisiblePictureOfThatName) {
    GameSprites::Install();
    std::vector<std::string> names = Sprites::Names();
    for (const char* expected : {"button_green", "panel_dark", "white", "icon_coin", "icon_crown",
                                 "switch_on", "skeleton_full", "skeleton_leg_right_2"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SpritePtr s = Sprites::Get(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, name);
        ASSERT_NE(s->texture, nullptr);
        EXPECT_EQ(s->size, Vector2(float(s->texture->width()), float(s->texture->height())));
        // Nine-slice borders fit the picture (a pill's meet in the middle).
        EXPECT_LE(s->border.x + s->border.z, s->size.x);
        EXPECT_LE(s->border.y + s->border.w, s->size.y);
        const std::vector<uint8_t>& px = s->texture->pixels();
        size_t opaque = 0;  // pixels more than a tenth covered
        for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 25;
        EXPECT_GT(opaque, px.size() / 4 / 100) << "less than a hundredth of the picture is drawn";
        EXPECT_EQ(Sprites::Get(name), s) << "made once and kept";
    }
}

}  // namespace
}  // namespace rd
