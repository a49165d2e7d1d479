/*
 * Names the collision layers and turns off contact between Player and Ragdoll.
 */
#include "level/GameLayers.h"

#include <string>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace rd {

void GameLayers::Register(uint32_t environmentMask) {
    bool first = true;
    for (int layer = 0; layer < 32; ++layer) {
        if (!((environmentMask >> layer) & 1u)) continue;
        // The first layer set gets the plain name, later ones add their number: mask 0b1001 gives
        // "Enviroment" and "Enviroment3".
        LayerMask::SetLayerName(layer, first ? "Enviroment" : "Enviroment" + std::to_string(layer));
        first = false;
    }
    LayerMask::SetLayerName(Player, "Player");
    LayerMask::SetLayerName(Ragdoll, "Ragdoll");
    Physics::IgnoreLayerCollision(Player, Ragdoll, true);
}

}  // namespace rd
