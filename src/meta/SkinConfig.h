#pragma once
// The skin catalogue, one entry per TypeSkin in TypeSkin order, and the pickers that choose a
// locked skin to offer.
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
    /// A locked skin, scanning from a random entry to the end and then from the start; null, with
    /// the error "BUG-GetRandomLock", when every skin is owned.
    const SkinInfo* GetRandomLock() const;
    /// Every entry owned (stops at the first locked one).
    bool IsUnlockAll() const;
    /// The first locked, spin-unlockable entry of `group` in catalogue order, or null.
    const SkinInfo* GetLockSkinSpin(int group) const;
    /// Group 0 before group 1, each scanned from one random start (drawn over group 0's size)
    /// and then from its beginning; null when both groups are owned.
    const SkinInfo* GetLockSkinBestDeal() const;

    void Awake() override;
};

}  // namespace rd
