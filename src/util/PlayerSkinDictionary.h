#pragma once
#include "base/GameTypes.h"
#include "platform/core/Object.h"
#include "util/SerializedDictionary.h"

namespace rd {

class PlayerSkinRender;

/// The model of each skin under the character (scene data).
class PlayerSkinDictionary : public SerializedDictionary<TypeSkin, Ref<PlayerSkinRender>> {};

}  // namespace rd
