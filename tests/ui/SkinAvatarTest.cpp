// The skins' pictures: every skin's bust is drawn, and no two skins look alike.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "base/EnumNames.h"
#include "platform/ui/UITexture.h"
#include "support/ParamName.h"
#include "ui/art/Avatar.h"

namespace rd {
namespace {

// The skins are taken to run without a gap from 0 to SpiderBlack; one declared after it would be
// neither drawn nor compared.
constexpr int kSkins = int(TypeSkin::SpiderBlack) + 1;

// Draws a skin on first request and keeps its sprite in the static array, so comparing each skin
// with all the others does not redraw them. The returned reference points into the kept texture.
const std::vector<uint8_t>& Pixels(TypeSkin skin) {
    static std::array<SpritePtr, kSkins> made{};
    SpritePtr& s = made[size_t(skin)];
    if (!s) s = art::Avatar(art::LookOf(skin), "skin_" + std::string(EnumName(skin)));
    return s->texture->pixels();
}

class SkinAvatar : public ::testing::TestWithParam<int> {};

TEST_P(SkinAvatar, IsDrawnAndDiffersFromEveryOtherSkin) {
    TypeSkin skin = TypeSkin(GetParam());
    const std::vector<uint8_t>& px = Pixels(skin);
    size_t opaque = 0;
    // Each fourth byte from index 3 is one pixel's alpha, so px.size() / 4 is the pixel count.
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200;
    EXPECT_GT(opaque, px.size() / 4 / 4) << "a bust covers more than a quarter of its square";
    for (int other = 0; other < kSkins; ++other) {
        if (other == GetParam()) continue;
        const std::vector<uint8_t>& q = Pixels(TypeSkin(other));
        ASSERT_EQ(q.size(), px.size());
        // Pixels whose colour differs clearly: a skin told apart at a glance differs in many.
        size_t differing = 0;
        // The three channel distances are summed: 40 + 30 + 20 = 90 does not count, 91 does.
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            int d = std::abs(px[i] - q[i]) + std::abs(px[i + 1] - q[i + 1]) + std::abs(px[i + 2] - q[i + 2]);
            differing += d > 90;
        }
        // More than a twentieth must differ: of 65536 pixels, at least 3277.
        EXPECT_GT(differing, px.size() / 4 / 20) << "looks like " << EnumName(TypeSkin(other));
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinAvatar, ::testing::Range(0, kSkins),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return test::ParamName(EnumName(TypeSkin(info.param)));
                         });

}  // namespace
}  // namespace rd
