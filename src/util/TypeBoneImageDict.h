#pragma once
#include "base/GameTypes.h"
#include "platform/core/Object.h"
#include "util/SerializedDictionary.h"

namespace rd {

class Image;

/// The skeleton picture's image of each bone, on the win screen (scene data).
class TypeBoneImageDict : public SerializedDictionary<TypeBone, Ref<Image>> {};

}  // namespace rd
