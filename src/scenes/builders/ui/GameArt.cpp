/*
 * Puts the game's generated sprites into the sprite registry under the names that layouts and game
 * data ask for. Group badges and skin faces are registered as makers that paint on request, while
 * the gradients, row faces, tile and x-ray placeholder are painted at once during registration.
 * Since the registry is searched by name, registration has to come before a layout asks for one of
 * these.
 */
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UITexture.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "ui/art/Avatar.h"
#include "ui/art/LevelBadge.h"

namespace rd::SceneBuilders::ui {
namespace {

// City blue, site yellow, canyon orange, ski ice: the colours of the level groups' themes.
const uint32_t kGroupColors[][2] = {
    {0x6FD3FF, 0x1E6FD0}, {0xFFD54A, 0xE0901A}, {0xFFB35A, 0xE25A1F}, {0xCFEFFF, 0x3C7DD9}};

// Colour changes only from top to bottom, so 8 pixels of width are enough. The border is cleared
// so that the whole ramp stretches with the image, instead of keeping fixed edges as a sliced
// sprite does.
SpritePtr Gradient(const Color& top, const Color& bottom, const std::string& name) {
    RoundedRectStyle s;
    s.width = 8;
    s.height = 256;
    s.radius = 0.01f;
    s.top = top;
    s.bottom = bottom;
    SpritePtr sprite = SpriteFactory::RoundedRect(s, name);
    sprite->border = Vector4(0);
    return sprite;
}

// Outline and lip share one colour, the lip at 0.6 alpha. Unlike in Gradient, the border from the
// factory is kept.
SpritePtr RowFace(uint32_t top, uint32_t bottom, uint32_t outline, const std::string& name) {
    RoundedRectStyle s;
    s.width = s.height = 96;
    s.radius = 26;
    s.top = Color::Hex(top);
    s.bottom = Color::Hex(bottom);
    s.outline = 4;
    s.outlineColor = Color::Hex(outline);
    s.lip = 6;
    s.lipColor = Color::Hex(outline, 0.6f);
    s.gloss = 0.25f;
    return SpriteFactory::RoundedRect(s, name);
}

/// What the x-ray frame shows until the camera's render texture is attached: a dark blue scan.
SpritePtr XRayScreen() {
    auto tex = std::make_shared<UITexture>(64, 96);
    std::vector<uint8_t>& px = tex->EditPixels();
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            // `t` runs from 0 in row 0 to 1 in row 95, and every sixth row is a brighter scan
            // line. Row 0 is a line and gets (10, 70, 110); row 95 is not and gets (30, 80, 140).
            // The largest values stay within a byte.
            float t = float(y) / 95.0f;
            bool line = y % 6 == 0;
            uint8_t* p = &px[size_t((y * 64 + x) * 4)];
            p[0] = uint8_t(10 + 20 * t);
            p[1] = uint8_t((line ? 70 : 40) + 40 * t);
            p[2] = uint8_t((line ? 110 : 80) + 60 * t);
            p[3] = 255;
        }
    auto s = std::make_shared<Sprite>();
    s->name = "xray_screen";
    s->texture = tex;
    s->size = {64, 96};
    return s;
}

}  // namespace

void RegisterGameArt(const GameData& data) {
    for (size_t i = 0; i < data.levelGroups.size(); ++i) {
        const LevelGroupData& g = data.levelGroups[i];
        // Colours repeat after four groups but the theme number does not: the fifth group (i = 4)
        // takes the first pair with theme 4.
        const uint32_t* c = kGroupColors[i % 4];
        int theme = int(i);
        // Makers, so a badge or face no screen shows is never painted.
        for (const std::string& name : {g.iconCurrent, g.iconNext}) {
            if (name.empty()) continue;
            // The maker may run after this function has returned. `c` points into a constant array
            // that lives as long as the program, and the name is captured by value.
            Sprites::AddMaker(name, [c, theme, name] {
                return art::LevelBadge(Color::Hex(c[0]), Color::Hex(c[1]), theme, name);
            });
        }
    }
    for (const SkinData& s : data.skins) {
        if (s.icon.empty()) continue;
        // The look and the name are copied into the maker, so it holds no reference to `data`. The
        // skin's type is the index into skinLooks and must lie within it.
        Sprites::AddMaker(s.icon, [look = data.skinLooks[size_t(s.type)], name = s.icon] {
            return art::Avatar(look, name);
        });
    }
    Sprites::Register("sky_gradient", Gradient(Color::Hex(0x7FD4FF), Color::Hex(0x2A7BE0), "sky_gradient"));
    Sprites::Register("gold_gradient", Gradient(Color::Hex(0xFFF3A0), Color::Hex(0xFFB52E), "gold_gradient"));
    Sprites::Register("row_gold", RowFace(0xFFE27A, 0xF7A81B, 0x8A4B00, "row_gold"));
    Sprites::Register("row_silver", RowFace(0xF4F7FB, 0xB8C3D1, 0x4A5568, "row_silver"));
    Sprites::Register("row_bronze", RowFace(0xF7C08A, 0xD07A3A, 0x5E2A00, "row_bronze"));
    Sprites::Register("row_plain", RowFace(0xEAF2FF, 0xC9D8F0, 0x3B4A70, "row_plain"));
    Sprites::Register("row_player", RowFace(0x9BEA4F, 0x43B51F, 0x17450A, "row_player"));
    Sprites::Register("tile", RowFace(0xFFFFFF, 0xDCE6F5, 0x3B4A70, "tile"));
    Sprites::Register("xray_screen", XRayScreen());
}

}  // namespace rd::SceneBuilders::ui
