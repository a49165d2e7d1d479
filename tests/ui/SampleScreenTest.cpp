// Draws a home screen through the whole path (layout, sprites, text, draw list, software
// rasteriser) and checks what lands on the pixels. The picture is kept as ui_home_<w>x<h>.png
// in the test's working folder for a look by eye.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UISoftwareRasterizer.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/WorldText.h"
#include "support/ParamName.h"
#include "ui/art/GameSprites.h"

namespace rd {
namespace {

// The parameter is the canvas size in pixels. The test makes its image the same size, so screen
// rectangles can be used directly as pixel positions.
class SampleScreenTest : public test::UIFixture, public ::testing::WithParamInterface<Vector2> {
protected:
    void SetUp() override {
        test::UIFixture::SetUp();
        // The screen below asks for sprites by name, so they have to be installed before BuildHome
        // runs.
        GameSprites::Install();
    }

    // Plain pointers to parts of the scene, which the struct does not own. They let the test work
    // out where to sample instead of repeating the layout's numbers.
    struct Screen {
        Canvas* canvas;
        RectTransform* play;
        Text* playLabel;
        RectTransform* coinBoard;
    };

    // Builds the screen from back to front: the background, glow and ground come first, and the
    // shadow before the button that lies on it. Moving a block can therefore change what covers
    // what, and with it the sampled pixels.
    Screen BuildHome() {
        Screen s{};
        s.canvas = MakeCanvas(GetParam().x, GetParam().y);
        Transform& root = s.canvas->transform();
        auto* bg = MakeRect("Background", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Makes the rectangle fill its parent, which is why it was made with no size.
        bg->Stretch();
        AddImage(bg, Sprites::Get("white"), Color::Hex(0x3FA9F5));
        auto* glow = MakeRect("Glow", root, {0.5f, 0.62f}, {0, 0}, {1500, 1500});
        AddImage(glow, Sprites::Get("glow"), Color(1, 1, 1, 0.35f));
        auto* ground = MakeRect("Ground", root, {0.5f, 0}, {0, 0}, {0, 560});
        // Anchors at both bottom corners turn the zero width into the full width of the parent.
        // With the pivot on the bottom edge, the strip rises 560 units from there.
        ground->SetAnchors({0, 0}, {1, 0});
        ground->SetPivot({0.5f, 0});
        AddImage(ground, Sprites::Get("white"), Color::Hex(0x2C7BD1));

        // Money board, top left.
        s.coinBoard = MakeRect("CoinBoard", root, {0, 1}, {40, -60}, {360, 110});
        Image* board = AddImage(s.coinBoard, Sprites::Get("pill_dark"));
        // Sliced keeps the rounded ends in shape while the pill is stretched to 360 by 110.
        board->type = ImageType::Sliced;
        auto* coin = MakeRect("Coin", *s.coinBoard, {0, 0.5f}, {-16, 0}, {130, 130});
        // With the pivot on its left edge, the coin starts 16 units outside the board and ends 114
        // units inside it. At 130 high it also stands out 10 units above and below the 110 of the
        // board. The pixel check for gold relies on this.
        coin->SetPivot({0, 0.5f});
        AddImage(coin, Sprites::Get("icon_coin"));
        auto* money = MakeRect("Money", *s.coinBoard, {0.5f, 0.5f}, {40, 0}, {220, 100});
        Text* moneyText = AddText(money, "12.5K", 64);
        moneyText->outlineColor = Color::Hex(0x10162B);
        moneyText->outlineWidth = 4;

        // Gem board under it.
        auto* gemBoard = MakeRect("GemBoard", root, {0, 1}, {40, -200}, {300, 100});
        AddImage(gemBoard, Sprites::Get("pill_dark"))->type = ImageType::Sliced;
        AddImage(MakeRect("Gem", *gemBoard, {0, 0.5f}, {0, 0}, {120, 120}), Sprites::Get("icon_gem"));
        AddText(MakeRect("Gems", *gemBoard, {0.5f, 0.5f}, {40, 0}, {180, 90}), "250", 56)->outlineWidth = 0;

        // Settings, top right.
        auto* settings = MakeRect("Settings", root, {1, 1}, {-40, -50}, {150, 150});
        Image* sImg = AddImage(settings, Sprites::Get("button_blue"));
        sImg->type = ImageType::Sliced;
        // The face image is the graphic that shows the button's state. The gear is a child, so it
        // is drawn over the face.
        settings->gameObject().AddComponent<Button>()->targetGraphic = sImg;
        AddImage(MakeRect("Gear", *settings, {0.5f, 0.5f}, {0, 6}, {110, 110}), Sprites::Get("icon_gear"));

        // Title.
        auto* title = MakeRect("Title", root, {0.5f, 1}, {0, -420}, {1000, 220});
        Text* t = AddText(title, "RAGDROP", 190, Color::Hex(0xFFE14D));
        t->outlineColor = Color::Hex(0x1B1F3B);
        t->outlineWidth = 14;
        t->shadowColor = Color(0, 0, 0, 0.35f);
        t->shadowOffset = {0, -14};
        // Lets the size of 190 give way where the title would not fit its 1000 by 220 rectangle.
        t->bestFit = true;
        auto* sub = MakeRect("Subtitle", root, {0.5f, 1}, {0, -600}, {1000, 90});
        Text* st = AddText(sub, "BREAK ALL THE BONES!", 60);
        st->outlineColor = Color::Hex(0x1B1F3B);
        st->outlineWidth = 6;

        // Level board and skeleton.
        auto* level = MakeRect("Level", root, {0.5f, 1}, {0, -720}, {480, 110});
        AddImage(level, Sprites::Get("panel_header"))->type = ImageType::Sliced;
        AddText(level, "LEVEL 8", 66)->outlineWidth = 0;
        const char* parts[] = {"skeleton_full", "skeleton_skull", "skeleton_legs"};
        // The whole skeleton is drawn a little transparent, then the skull and legs in red over
        // it. All three use the same 250 by 500 size and centre, so the pieces line up; change one
        // and the others must follow.
        auto* skel = MakeRect("Skeleton", root, {0, 0.5f}, {150, 40}, {250, 500});
        AddImage(skel, Sprites::Get(parts[0]), Color(1, 1, 1, 0.8f));
        AddImage(MakeRect("Skull", *skel, {0.5f, 0.5f}, {0, 0}, {250, 500}), Sprites::Get(parts[1]),
                 Color::Hex(0xFF5A4E));
        AddImage(MakeRect("Legs", *skel, {0.5f, 0.5f}, {0, 0}, {250, 500}), Sprites::Get(parts[2]),
                 Color::Hex(0xFF5A4E));

        // Progress bar with a filled part.
        auto* bar = MakeRect("Bar", root, {0.5f, 0.5f}, {110, 90}, {560, 70});
        AddImage(bar, Sprites::Get("pill_dark"))->type = ImageType::Sliced;
        // 540 by 50 inside a bar of 560 by 70 leaves a rim of 10 units on each side.
        auto* fill = MakeRect("Fill", *bar, {0.5f, 0.5f}, {0, 0}, {540, 50});
        Image* f = AddImage(fill, Sprites::Get("bar_fill"), Color::Hex(0xFFC83D));
        // Filled draws only the given share of the sprite, so the rectangle keeps its full size at
        // 0.6.
        f->type = ImageType::Filled;
        f->SetFillAmount(0.6f);
        // The multiplication, division and minus signs lie outside ASCII, so this line also takes
        // multi-byte characters through the text path.
        AddText(MakeRect("Ops", root, {0.5f, 0.5f}, {110, -20}, {560, 90}), "×2  ÷2  +50  −10", 56)
            ->outlineWidth = 0;

        // Play, on a soft shadow.
        auto* shadow = MakeRect("PlayShadow", root, {0.5f, 0}, {0, 490}, {700, 250});
        AddImage(shadow, Sprites::Get("shadow"))->type = ImageType::Sliced;
        s.play = MakeRect("Play", root, {0.5f, 0}, {0, 520}, {640, 210});
        Image* playImg = AddImage(s.play, Sprites::Get("button_green"));
        playImg->type = ImageType::Sliced;
        s.play->gameObject().AddComponent<Button>()->targetGraphic = playImg;
        AddImage(MakeRect("Icon", *s.play, {0, 0.5f}, {110, 8}, {110, 110}), Sprites::Get("icon_play"));
        // Moved 50 units right of the middle to leave the left side to the icon.
        auto* label = MakeRect("Label", *s.play, {0.5f, 0.5f}, {50, 8}, {420, 160});
        s.playLabel = AddText(label, "PLAY", 110);
        s.playLabel->outlineColor = Color::Hex(0x17450A);
        s.playLabel->outlineWidth = 8;

        // Round menu buttons.
        const char* icons[] = {"icon_shop", "icon_wheel", "icon_gift", "icon_trophy"};
        const char* faces[] = {"button_orange", "button_purple", "button_red", "button_yellow"};
        const char* names[] = {"SHOP", "SPIN", "DAILY", "RANK"};
        // The three arrays are read by the same index and must stay in step. The x offsets come
        // out as -360, -120, 120 and 360, even about the middle, with gaps of 50 between faces 190
        // wide.
        for (int i = 0; i < 4; ++i) {
            auto* b = MakeRect(names[i], root, {0.5f, 0}, {float(i - 1.5f) * 240, 200}, {190, 190});
            Image* img = AddImage(b, Sprites::Get(faces[i]));
            img->type = ImageType::Sliced;
            b->gameObject().AddComponent<Button>()->targetGraphic = img;
            AddImage(MakeRect("Icon", *b, {0.5f, 0.5f}, {0, 12}, {150, 150}), Sprites::Get(icons[i]));
            // Hangs at the lower edge of the button. It is wider than the button, but its 220
            // still fit the 240 step, so neighbouring labels do not overlap.
            Text* l = AddText(MakeRect("Label", *b, {0.5f, 0}, {0, -40}, {220, 70}), names[i], 46);
            l->outlineColor = Color::Hex(0x1B1F3B);
            l->outlineWidth = 5;
        }
        // A lock badge and stars.
        AddImage(MakeRect("Lock", root, {1, 0.5f}, {-150, 40}, {150, 150}), Sprites::Get("icon_lock"));
        // Offsets of -260, -170 and -80 from the right edge; the first two stars are full and the
        // last is empty.
        for (int i = 0; i < 3; ++i)
            AddImage(MakeRect("Star", root, {1, 0.5f}, {-260 + float(i) * 90.0f, -120}, {100, 100}),
                     Sprites::Get(i < 2 ? "icon_star" : "icon_star_empty"));
        const char* more[] = {"icon_check", "icon_cross", "icon_restart", "icon_skull",   "icon_bone",
                              "icon_video", "icon_music", "icon_sound",   "icon_pointer", "icon_hand"};
        // Puts the remaining icons in one row, x running from 75 to 1002 in steps of 103, so each
        // 96 wide icon has a gap of 7.
        for (int i = 0; i < 10; ++i)
            AddImage(MakeRect("More", root, {0, 0}, {75 + float(i) * 103, 60}, {96, 96}),
                     Sprites::Get(more[i]));
        return s;
    }
};

TEST_P(SampleScreenTest, HomeScreenDrawsItsButtonsTextAndIcons) {
    Screen s = BuildHome();
    // No frame runs in this test, so the draw list is built by hand, after the whole screen stands
    // and before it is drawn.
    UIModule::I().BuildDrawList();
    Vector2 size = GetParam();
    UIRasterImage image(int(size.x), int(size.y));
    image.Draw(UIModule::I().drawList());
    // The size in the name keeps the two runs from writing over each other, for example
    // ui_home_540x960.png.
    std::string path = "ui_home_" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ".png";
    // Written before the colours are checked, so the picture is there to look at when one of them
    // fails.
    ASSERT_TRUE(image.WritePng(path));

    // The play button's face is green where no icon or letter covers it.
    Rect play = RectTransformUtility::ScreenRect(*s.play);
    // 8 % of the width is about 51 of the button's 640 units, short of the icon and well left of
    // the label.
    Color face = image.StraightPixel(int(play.x + play.width * 0.08f), int(play.center().y));
    EXPECT_GT(face.g, face.r + 0.2f);
    EXPECT_GT(face.g, face.b + 0.2f);
    // Its label is white letters: some pixel in the label's rectangle is near white.
    Rect label = RectTransformUtility::ScreenRect(*s.playLabel->rectTransform());
    float brightest = 0;
    for (int y = int(label.y); y < int(label.y + label.height); ++y)
        for (int x = int(label.x); x < int(label.x + label.width); ++x) {
            Color c = image.StraightPixel(x, y);
            // The smallest channel is high only if all three are, so pure yellow scores 0 and only
            // near white scores high. The largest such score over the rectangle is kept.
            brightest = std::max(brightest, std::min({c.r, c.g, c.b}));
        }
    EXPECT_GT(brightest, 0.95f);
    // The coin is gold: red and green well above blue.
    Rect board = RectTransformUtility::ScreenRect(*s.coinBoard);
    // Taken from the board's height, so the point moves with the screen scale. It lies about 38
    // units inside the left edge and 16 off the middle line, well within the coin.
    Color coin = image.StraightPixel(int(board.x + board.height * 0.35f),
                                     int(board.center().y + board.height * 0.15f));
    EXPECT_GT(coin.r, coin.b + 0.3f);
    EXPECT_GT(coin.g, coin.b + 0.2f);
}

// Two shapes of screen, 9:16 and a much taller one, so positions that hold on one only are
// noticed.
INSTANTIATE_TEST_SUITE_P(Screens, SampleScreenTest, ::testing::Values(Vector2(540, 960), Vector2(1080, 2340)),
                         [](const auto& info) {
                             return test::NumberName(info.param.x) + "x" + test::NumberName(info.param.y);
                         });

}  // namespace
}  // namespace rd
