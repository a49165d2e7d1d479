#pragma once
// The design of each skin, shared by its 3D model (player/CharacterVisuals) and its pictures
// (Avatar), so that the shop's picture and the character on screen match. The TypeSkin picks the
// shapes (hat, hair, mask, props); the palette colours them.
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

/// The design of `type`; an out-of-range value gets Builder's.
const SkinLook& LookOf(TypeSkin type);

}  // namespace rd::art
