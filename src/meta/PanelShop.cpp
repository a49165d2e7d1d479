/*
 * Fills the shop tiles from the skin catalogue on each activation, pairing the two by index, so
 * the order of the tile list decides which skin a tile shows.
 */
#include "meta/PanelShop.h"

#include "audio/SoundManager.h"
#include "meta/SkinConfig.h"
#include "meta/UIItemSkin.h"
#include "platform/core/Log.h"
#include "ui/UIManager.h"

namespace rd {

void PanelShop::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    LoadUI();
}

void PanelShop::LoadUI() {
    SkinConfig* skins = SkinConfig::I();
    if (!skins) return;
    for (size_t i = 0; i < _uIItemSkins.size(); ++i) {
        UIItemSkin* tile = _uIItemSkins[i].get();
        const SkinInfo* info = skins->Get(int(i));
        // An empty slot is skipped without a message, as there is nothing to fill.
        if (!tile) continue;
        if (!info) {
            Log::Error("PanelShop: tile " + std::to_string(i) + " has no catalogue entry");
            // Leaves this tile as it was and carries on, so one missing entry does not stop the
            // others from loading.
            continue;
        }
        tile->LoadUI(*info);
    }
}

void PanelShop::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelShop>();
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace rd
