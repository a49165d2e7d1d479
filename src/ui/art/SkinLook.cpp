#include "ui/art/SkinLook.h"

namespace rd::art {
namespace {

Color H(uint32_t rgb) {
    return Color::Hex(rgb);
}

// In TypeSkin order. Original designs: each reads by silhouette and palette, no emblems.
const SkinLooks kLooks = {{
    // Builder: orange high-visibility vest with silver stripes over a blue shirt, jeans, boots,
    // tan work gloves, a yellow hard hat.
    {TypeSkin::Builder, H(0xF2C29B), H(0x4A3222), H(0xFF7A1A), H(0x3B6FB6), H(0x3B6FB6), H(0xD9A55B),
     H(0x2F4B7C), H(0x2F4B7C), H(0x7A4A22), H(0xE8F0F0), H(0xFFD21F), H(0xF2C29B)},
    // Lady: long blonde hair, a pink dress, pearls, red lips, pink heels.
    {TypeSkin::Lady, H(0xF5CBA7), H(0xF2B233), H(0xE8559A), H(0xF5CBA7), H(0xF5CBA7), H(0xF5CBA7),
     H(0xE8559A), H(0xF5CBA7), H(0xC2185B), H(0xFFFFFF), H(0xD0203A), H(0xF5CBA7)},
    // Ninja: black hood with an eye slit, a red belt and headband, leg wraps, a sword on the back.
    {TypeSkin::Ninja, H(0xE0B48C), H(0x1E1E24), H(0x22232B), H(0x22232B), H(0x2C2D36), H(0x22232B),
     H(0x22232B), H(0x3A3B46), H(0x15151A), H(0xD62828), H(0x9AA3AD), H(0x22232B)},
    // Squid: a coral squid hat whose tentacles frame the face, a teal tracksuit with white
    // stripes and a number patch, white trainers.
    {TypeSkin::Squid, H(0xF2C29B), H(0x1C1F2B), H(0x1FA38A), H(0x1FA38A), H(0x1FA38A), H(0xF2C29B),
     H(0x1FA38A), H(0x1FA38A), H(0xFFFFFF), H(0xFFFFFF), H(0xFF6F91), H(0xF2C29B)},
    // Poppy: red pigtails, a big red bow with a flower, a sky-blue dress with a white collar,
    // white socks, black shoes.
    {TypeSkin::Poppy, H(0xFFD9C2), H(0xE23A3A), H(0x3EC1FF), H(0x3EC1FF), H(0xFFD9C2), H(0xFFD9C2),
     H(0x3EC1FF), H(0xFAFAFA), H(0x222222), H(0xFFFFFF), H(0xFF2D55), H(0xFFD9C2)},
    // Mogul: black suit, red tie, white gloves, a top hat with a gold band, a white moustache, a
    // gold-topped cane.
    {TypeSkin::Mogul, H(0xE8B68E), H(0xE6E6E6), H(0x2B2F3A), H(0x2B2F3A), H(0x2B2F3A), H(0xFFFFFF),
     H(0x2B2F3A), H(0x2B2F3A), H(0x111111), H(0xC8102E), H(0xFFC51F), H(0xE8B68E)},
    // SpiderRed: a red suit with blue sides, black web lines, big white lenses.
    {TypeSkin::SpiderRed, H(0xF2C29B), H(0x1A1A1A), H(0xD32F2F), H(0x2456B8), H(0xD32F2F), H(0xD32F2F),
     H(0x2456B8), H(0xD32F2F), H(0xD32F2F), H(0x1A1A1A), H(0xF4F7FF), H(0xD32F2F)},
    // Thor: a winged steel helmet, blond hair and beard, steel armour with silver discs, a red
    // cape, a hammer.
    {TypeSkin::Thor, H(0xF2C29B), H(0xE8C55A), H(0x5A6470), H(0x2A2E3A), H(0x8A939E), H(0x2A2E3A),
     H(0x2A2E3A), H(0x6B4423), H(0x6B4423), H(0xD8DEE4), H(0xC62828), H(0xF2C29B)},
    // DrStrange: a blue tunic, a red cloak with a high collar, gold gloves and brooch, dark hair
    // with grey temples, a goatee.
    {TypeSkin::DrStrange, H(0xEAC09A), H(0x3A2A1E), H(0x2747A8), H(0x2747A8), H(0x2747A8), H(0xE0B040),
     H(0x1C2340), H(0x1C2340), H(0x3A2A1E), H(0xC62828), H(0xF2C94C), H(0xEAC09A)},
    // SpiderBlack: a black suit with grey web lines and large white angled lenses.
    {TypeSkin::SpiderBlack, H(0xF2C29B), H(0x1A1A1A), H(0x1B1B1F), H(0x26262D), H(0x1B1B1F), H(0x1B1B1F),
     H(0x1B1B1F), H(0x26262D), H(0x1B1B1F), H(0x5A5A66), H(0xF4F7FF), H(0x1B1B1F)},
}};

}  // namespace

const SkinLooks& DefaultLooks() {
    return kLooks;
}

const SkinLook& LookOf(TypeSkin type) {
    int i = int(type);
    return kLooks[i >= 0 && i < int(kLooks.size()) ? size_t(i) : 0];
}

}  // namespace rd::art
