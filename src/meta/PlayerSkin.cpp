#include "meta/PlayerSkin.h"

#include "base/EnumText.h"
#include "base/EventManager.h"
#include "meta/PlayerSkinRender.h"
#include "persistence/DataManager.h"
#include "platform/core/Log.h"

namespace rd {

void PlayerSkin::OnEnable() { EventManager::OnChangeSkin.Subscribe(this, &PlayerSkin::OnChangeSkin); }

void PlayerSkin::OnDisable() { EventManager::OnChangeSkin.Unsubscribe(this, &PlayerSkin::OnChangeSkin); }

void PlayerSkin::OnChangeSkin() {
    DataManager* data = DataManager::I();
    ShowSkin(TypeSkin(data ? data->SaveData().IDSkinSelected : 0));
}

void PlayerSkin::ShowSkin(TypeSkin typeSkin) {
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
