/*
 * Turns the worn skin id in the save data into one visible model. Each OnChangeSkin event rereads
 * that id, so it must be written before the event is raised. A preview goes straight to ShowSkin
 * and leaves the save alone, so the next event brings the worn skin back.
 */
#include "meta/PlayerSkin.h"

#include "base/EnumText.h"
#include "base/EventManager.h"
#include "meta/PlayerSkinRender.h"
#include "persistence/DataManager.h"
#include "platform/core/Log.h"

namespace rd {

void PlayerSkin::OnEnable() {
    EventManager::OnChangeSkin.Subscribe(this, &PlayerSkin::OnChangeSkin);
}

void PlayerSkin::OnDisable() {
    EventManager::OnChangeSkin.Unsubscribe(this, &PlayerSkin::OnChangeSkin);
}

void PlayerSkin::OnChangeSkin() {
    DataManager* data = DataManager::I();
    int32_t worn = data ? data->SaveData().IDSkinSelected : 0;
    // A worn id the catalogue does not know (a damaged save) shows the first skin.
    if (!_skinConfig.Find(TypeSkin(worn))) {
        Log::Warning("PlayerSkin: IDSkinSelected " + std::to_string(worn) +
                     " names no skin; showing Builder");
        // Only the local copy is reset; the save data keeps the unknown id.
        worn = 0;
    }
    ShowSkin(TypeSkin(worn));
}

void PlayerSkin::ShowSkin(TypeSkin typeSkin) {
    // Hiding comes first, so an object listed under two skins still ends up visible.
    for (const auto& [type, render] : _skinConfig)
        if (PlayerSkinRender* r = render.get()) r->Hide();
    const Ref<PlayerSkinRender>* shown = _skinConfig.Find(typeSkin);
    if (!shown || !shown->get()) {
        Log::Error("PlayerSkin: no model for skin " + NameOrNumber(typeSkin));
        return;
    }
    shown->get()->Show();
}

}  // namespace rd
