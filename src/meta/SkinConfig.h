#pragma once
// The skin catalogue, one entry per TypeSkin in TypeSkin order.
#include <vector>

#include "base/Singleton.h"
#include "meta/SkinInfo.h"

namespace rd {

class SkinConfig : public Singleton<SkinConfig> {
public:
    std::vector<SkinInfo> _skinInfos;
    std::vector<const SkinInfo*> _skinGroup0;
    std::vector<const SkinInfo*> _skinGroup1;

    const std::vector<SkinInfo>& SkinInfos() const { return _skinInfos; }
    /// Null for an id outside the catalogue.
    const SkinInfo* Get(int id) const;

    void Awake() override;
};

}  // namespace rd
