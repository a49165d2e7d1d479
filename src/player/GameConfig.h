#pragma once
#include <cstdint>
#include <optional>

#include "base/GameTypes.h"
#include "base/Singleton.h"
#include "util/TypeBoneIntDict.h"

namespace rd {

/// Bone prices: a break pays five times the price.
class GameConfig : public Singleton<GameConfig> {
public:
    TypeBoneIntDict _typeBoneIntDictionary;

    /// None for a bone missing from the table (a data error).
    std::optional<int32_t> GetMoneyByBone(TypeBone typeBone) const {
        const int32_t* price = _typeBoneIntDictionary.Find(typeBone);
        return price ? std::optional<int32_t>(*price) : std::nullopt;
    }
};

}  // namespace rd
