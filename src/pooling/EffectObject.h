#pragma once
#include <string>

#include "base/GameTypes.h"
#include "platform/core/Prefab.h"

namespace rd {

/// One configured effect: the template to copy and how many copies to make at start.
struct EffectObject {
    std::string Name;
    TypeEffect Type = TypeEffect::Eff_Break_Bone;
    Prefab Obj;
    int CountInit = 0;
};

}  // namespace rd
