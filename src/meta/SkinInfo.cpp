/*
 * Reads and writes skin ownership in the save's SkinDatas, indexed by the TypeSkin value. Without
 * a DataManager each skin reads as locked.
 */
#include "meta/SkinInfo.h"

#include "persistence/DataManager.h"
#include "platform/core/Log.h"

namespace rd {

bool SkinInfo::IsUnlocked() const {
    DataManager* data = DataManager::I();
    if (!data) return false;
    const auto& owned = data->SaveData().SkinDatas;
    int index = int(TypeSkin);
    return index >= 0 && size_t(index) < owned.size() && owned[size_t(index)];
}

void SkinInfo::Unlock() const {
    DataManager* data = DataManager::I();
    if (!data) return;
    auto& owned = data->SaveData().SkinDatas;
    int index = int(TypeSkin);
    // The list is not grown here and no result is returned, so a caller must ask IsUnlocked to
    // learn whether it worked.
    if (index < 0 || size_t(index) >= owned.size()) {
        Log::Error("Skin " + Name + ": no ownership entry for TypeSkin " + std::to_string(index));
        return;
    }
    owned[size_t(index)] = true;
    data->Save();
}

}  // namespace rd
