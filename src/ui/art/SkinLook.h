#pragma once
// The design of each skin, shared by its 3D model (player/CharacterVisuals) and its pictures
// (Avatar), so that the shop's picture and the character on screen match. The TypeSkin picks the
// shapes (hat, hair, mask, props); the palette colours them.
#include <array>

#include "base/GameTypes.h"
#include "platform/core/Math.h"

namespace rd::art {

struct SkinLook {
    TypeSkin type = TypeSkin::Builder;
    Color skin;     ///< bare skin
    Color hair;     ///< hair, beard or moustache
    Color top;      ///< torso: vest, dress, jacket, suit
    Color sleeve;   ///< upper arms
    Color forearm;  ///< lower arms
    Color hand;     ///< hands or gloves
    Color pants;    ///< hips and thighs (a skirt for dresses)
    Color shin;     ///< lower legs: socks, boots, wraps
    Color shoe;
    Color trim;    ///< the main accessory: vest stripes, belt, tie, web lines, stripes
    Color accent;  ///< the second: hard hat, lips, hat, cape, cloak, eyes of a mask
    Color head;    ///< what covers the face: skin, or a full mask
};

/// The built-in design of `type` (data/skins.json may recolour it); out of range gets Builder's.
const SkinLook& LookOf(TypeSkin type);

constexpr int kSkinLookCount = int(TypeSkin::SpiderBlack) + 1;
/// One look per skin in TypeSkin order.
using SkinLooks = std::array<SkinLook, kSkinLookCount>;
/// The built-in designs of all ten skins.
const SkinLooks& DefaultLooks();

}  // namespace rd::art
