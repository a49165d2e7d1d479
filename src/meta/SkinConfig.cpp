/*
 * Picks locked skins to offer. Awake sorts pointers to the catalogue entries into two groups for
 * the best-deal picker, while the other pickers scan the catalogue itself. Ownership is asked
 * afresh on each pick, so an unlock needs no rebuilding of the groups.
 */
#include "meta/SkinConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace rd {
namespace {

const SkinInfo* FirstLocked(const std::vector<const SkinInfo*>& group, size_t from) {
    for (size_t i = from; i < group.size(); ++i)
        if (group[i] && !group[i]->IsUnlocked()) return group[i];
    return nullptr;
}

}  // namespace

const SkinInfo* SkinConfig::Get(int id) const {
    return id >= 0 && size_t(id) < _skinInfos.size() ? &_skinInfos[size_t(id)] : nullptr;
}

const SkinInfo* SkinConfig::GetRandomLock() const {
    size_t r = size_t(Random::Range(0, int(_skinInfos.size())));
    // With 10 entries and r = 7, entries 7, 8 and 9 are tried first, then the scan restarts at 0.
    for (size_t i = r; i < _skinInfos.size(); ++i)
        if (!_skinInfos[i].IsUnlocked()) return &_skinInfos[i];
    for (const SkinInfo& info : _skinInfos)
        if (!info.IsUnlocked()) return &info;
    Log::Error("BUG-GetRandomLock");
    return nullptr;
}

bool SkinConfig::IsUnlockAll() const {
    for (const SkinInfo& info : _skinInfos)
        if (!info.IsUnlocked()) return false;
    return true;
}

const SkinInfo* SkinConfig::GetLockSkinSpin(int group) const {
    for (const SkinInfo& info : _skinInfos)
        if (!info.IsUnlocked() && info.IsUnlockBySpin && info.SkinGroup == group) return &info;
    return nullptr;
}

const SkinInfo* SkinConfig::GetLockSkinBestDeal() const {
    size_t r = size_t(Random::Range(0, int(_skinGroup0.size())));
    if (const SkinInfo* s = FirstLocked(_skinGroup0, r)) return s;
    if (const SkinInfo* s = FirstLocked(_skinGroup0, 0)) return s;
    // r was drawn for group 0 and may lie past the end of group 1; FirstLocked then finds nothing
    // and the scan from 0 decides.
    if (const SkinInfo* s = FirstLocked(_skinGroup1, r)) return s;
    return FirstLocked(_skinGroup1, 0);
}

void SkinConfig::Awake() {
    Singleton<SkinConfig>::Awake();
    if (!IsRegisteredInstance()) return;
    _skinGroup0.clear();
    _skinGroup1.clear();
    for (const SkinInfo& info : _skinInfos) {
        // These pointers lead into _skinInfos, so the catalogue must not grow or shrink
        // afterwards.
        if (info.SkinGroup == 0) _skinGroup0.push_back(&info);
        if (info.SkinGroup == 1) _skinGroup1.push_back(&info);
    }
}

}  // namespace rd
