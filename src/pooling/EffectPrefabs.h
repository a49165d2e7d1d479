#pragma once
#include "base/GameTypes.h"
#include "platform/core/Prefab.h"

namespace rd {

/// The template of each effect kind: particle bursts that play whenever a copy is shown.
///   Eff_Break_Bone      white-hot sparks and bone chips, added light
///   FX_Explosian_Dust   a low cloud of dust
///   FX_Explosian_Stone  dust with flying stone chunks
Prefab MakeEffectPrefab(TypeEffect type);

}  // namespace rd
