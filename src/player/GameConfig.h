#pragma once
#include <cstdint>
#include <optional>

#include "core/GameTypes.h"
#include "core/Singleton.h"
#include "persistence/SaveData.h"

namespace rd {

/// Bone prices: a break pays five times the price.
class GameConfig : public Singleton<GameConfig> {
public:
    TypeBoneIntDict _typeBoneIntDictionary;

    /// None for a bone missing from the table (a data error).
    std::optional<int32_t> GetMoneyByBone(TypeBone typeBone) const { return _typeBoneIntDictionary.TryGet(typeBone); }
};

}  // namespace rd
