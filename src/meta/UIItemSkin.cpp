/*
 * Draws a shop tile from the catalogue entry and the save data, and carries out its buttons.
 * LoadUI has to run first, because the preview, buy, select and video handlers do nothing without
 * _info. Buying and watching a video redraw this tile alone; wearing a skin redraws the whole
 * shop, since the tile that loses the worn mark changes too.
 */
#include "meta/UIItemSkin.h"

#include "audio/SoundManager.h"
#include "base/EnumText.h"
#include "base/EventManager.h"
#include "base/Saturating.h"
#include "core/GameMaster.h"
#include "meta/PanelShop.h"
#include "meta/PanelSpin.h"
#include "meta/SkinInfo.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/OrvexBridge.h"
#include "ui/UIManager.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

void Play(TypeSound sound) {
    if (SoundManager* s = SoundManager::I()) s->PlaySFX(sound);
}

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

Graphic* GraphicOf(const Ref<GameObject>& go) {
    return go ? go->GetComponent<Graphic>() : nullptr;
}

void RefreshShop() {
    UIManager* ui = UIManager::I();
    if (PanelShop* shop = ui ? ui->GetPanel<PanelShop>() : nullptr) shop->LoadUI();
}

void Wear(int32_t id) {
    DataManager* data = DataManager::I();
    if (!data) return;
    // The id must be in the save data before the event, because PlayerSkin rereads it from there
    // when the event arrives.
    data->SaveData().IDSkinSelected = id;
    data->Save();
    EventManager::ChangeSkin();
    RefreshShop();
}

}  // namespace

void UIItemSkin::Awake() {
    _btn = GetComponent<Button>();
}

void UIItemSkin::LoadUI(const SkinInfo& skinInfo) {
    _info = &skinInfo;
    if (Image* avatar = _avatar.get()) avatar->sprite = skinInfo.Icon;
    // The route buttons first follow the catalogue flags; an owned skin then hides all three.
    Show(_btnSpin, skinInfo.IsUnlockBySpin);
    Show(_btnBuy, skinInfo.IsUnlockByGold);
    Show(_btnWatchAds, skinInfo.IsUnlockByAds);
    Button* button = _btn.get();
    // The tile's own graphic is the fallback. The not-bought graphic replaces it for a locked
    // skin, and the selected graphic comes last, so it wins for the worn one.
    if (button) button->targetGraphic = GetComponent<Graphic>();
    bool owned = skinInfo.IsUnlocked();
    if (owned) {
        Show(_btnSpin, false);
        Show(_btnBuy, false);
        Show(_btnWatchAds, false);
        Show(_goNotBuy, false);
    } else {
        Show(_goNotBuy, true);
        if (button && GraphicOf(_goNotBuy)) button->targetGraphic = GraphicOf(_goNotBuy);
    }
    DataManager* data = DataManager::I();
    int32_t type = int32_t(skinInfo.TypeSkin);
    bool worn = data && data->SaveData().IDSkinSelected == type;
    Show(_goSelected, worn);
    if (worn && button && GraphicOf(_goSelected)) button->targetGraphic = GraphicOf(_goSelected);
    // Remove needs a worn skin and Select one that is not worn, so they never show together. A
    // worn default skin shows neither.
    Show(_btnRemove, worn && !skinInfo.IsDefault);
    Show(_btnSelect, owned && !worn);
    int32_t watched = 0;
    if (data) {
        IntIntDictionary& ads = data->SaveData().SkinAdsDatas;
        // A skin without a count gets a 0 entry, in memory only: drawing the tile does not save.
        if (!ads.ContainsKey(type)) ads.Set(type, 0);
        watched = ads.GetValueOrDefault(type, 0);
    }
    if (Text* t = _tmpPrice.get()) t->SetText(UtilGame::ConvertMoneyToText(skinInfo.GoldUnlock));
    if (Text* t = _tmpCountWatchAds.get())
        t->SetText(std::to_string(watched) + "/" + std::to_string(skinInfo.AdsUnlock));
}

void UIItemSkin::Preview_OnClick() {
    if (_info) EventManager::ChangeSkinPreview(int(_info->TypeSkin));
}

void UIItemSkin::Buy_OnClick() {
    if (!_info) return;
    int64_t price = _info->GoldUnlock;
    if (GameMaster::MONEY() >= price) {
        // Each step saves: owned first, then paid, so a crash between the two saves never
        // leaves the price taken for a skin the record does not own.
        _info->Unlock();
        // Unlock reports nothing back. This check stops the purchase before money is taken when
        // the save has no entry for the skin.
        if (!_info->IsUnlocked()) return;
        GameMaster::SetMONEY(Saturating::Sub(GameMaster::MONEY(), price));
        LoadUI(*_info);
        Play(TypeSound::SFX_PurchaseInShop);
        return;
    }
    Play(TypeSound::SFX_Click);
}

void UIItemSkin::Select_OnClick() {
    if (!_info) return;
    Wear(int32_t(_info->TypeSkin));
    Play(TypeSound::SFX_Click);
}

void UIItemSkin::Remove_OnClick() {
    // Taking a skin off means putting Builder on; there is no state without a skin.
    Wear(int32_t(TypeSkin::Builder));
    Play(TypeSound::SFX_Click);
}

void UIItemSkin::Spin_OnClick() {
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelShop>();
        ui->Show<PanelSpin>();
    }
    Play(TypeSound::SFX_Click);
}

void UIItemSkin::WatchAds_OnClick() {
    if (!_info) return;
    if (OrvexBridge* bridge = OrvexBridge::instance()) {
        // The tile may be gone when the reward arrives, so the callback holds the catalogue entry
        // and a Ref to the tile rather than using members. The video is counted either way, and
        // only the redraw needs the tile.
        const SkinInfo* info = _info;
        Ref<UIItemSkin> self = this;
        bridge->ShowRewarded([info, self] {
            DataManager* data = DataManager::I();
            if (!data) return;
            int32_t type = int32_t(info->TypeSkin);
            IntIntDictionary& ads = data->SaveData().SkinAdsDatas;
            int32_t watched = Saturating::Add(ads.GetValueOrDefault(type, 0), int32_t(1));
            ads.Set(type, watched);
            // With AdsUnlock 3, the first two videos store 1 and 2, and the third unlocks the
            // skin.
            if (watched >= info->AdsUnlock)
                info->Unlock();  // saves the count with the ownership
            else
                data->Save();
            if (UIItemSkin* tile = self.get()) tile->LoadUI(*info);
            if (OrvexBridge* b = OrvexBridge::instance())
                b->LogEvent("watch_unlock_" + NameOrNumber(info->TypeSkin));
        });
    }
    Play(TypeSound::SFX_Click);
}

}  // namespace rd
