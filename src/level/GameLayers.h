#pragma once
// The layers the game names, and which of them never collide: the walking character's capsule
// and the ragdoll's bones share a place, so they must not push each other.
#include <cstdint>

namespace rd::GameLayers {

constexpr int Player = 7;   ///< the character controller and the bonus character's trigger
constexpr int Ragdoll = 8;  ///< every body part of a rig

/// Names the environment layers ("Enviroment"), "Player" and "Ragdoll" and sets the collision
/// matrix. Idempotent.
void Register(uint32_t environmentMask);

}  // namespace rd::GameLayers
