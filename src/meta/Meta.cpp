/*
 * Holds small pieces of the skin shop: skin ownership, catalogue lookup and grouping, and closing
 * the panel. Ownership lives in the save data as a list indexed by the skin's TypeSkin value,
 * while the catalogue itself only describes skins.
 */
#include "audio/SoundManager.h"
#include "meta/PanelShop.h"
#include "meta/SkinConfig.h"
#include "meta/UIItemSkin.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace

bool SkinInfo::IsUnlocked() const {
    DataManager* data = DataManager::I();
    if (!data) return false;
    const auto& owned = data->SaveData().SkinDatas;
    size_t index = size_t(int(TypeSkin));
    return int(TypeSkin) >= 0 && index < owned.size() && owned[index];
}

// An index outside the saved list is ignored rather than growing it, and nothing is saved then.
void SkinInfo::Unlock() const {
    DataManager* data = DataManager::I();
    if (!data) return;
    auto& owned = data->SaveData().SkinDatas;
    size_t index = size_t(int(TypeSkin));
    if (int(TypeSkin) < 0 || index >= owned.size()) return;
    owned[index] = true;
    data->Save();
}

const SkinInfo* SkinConfig::Get(int id) const {
    return id >= 0 && size_t(id) < _skinInfos.size() ? &_skinInfos[size_t(id)] : nullptr;
}

// The groups point into _skinInfos, so adding or removing entries there later can leave them
// dangling. A skin whose group is neither 0 nor 1 lands in no list.
void SkinConfig::Awake() {
    Singleton<SkinConfig>::Awake();
    if (!IsRegisteredInstance()) return;
    _skinGroup0.clear();
    _skinGroup1.clear();
    for (const SkinInfo& info : _skinInfos) {
        if (info.SkinGroup == 0) _skinGroup0.push_back(&info);
        if (info.SkinGroup == 1) _skinGroup1.push_back(&info);
    }
}

void PanelShop::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelShop>();
    Click();
}

void UIItemSkin::Awake() { _btn = GetComponent<Button>(); }

}  // namespace rd
