#pragma once
#include <cstdint>

#include "base/GameTypes.h"
#include "util/SerializedDictionary.h"

namespace rd {

/// Money per broken bone, in the game configuration.
class TypeBoneIntDict : public SerializedDictionary<TypeBone, int32_t> {};

}  // namespace rd
