/*
 * Trades one skin for a rewarded video and reloads the game whichever way the player answers. Show
 * stores the skin, dresses the preview character and writes the price before it asks the UI
 * manager for the panel, while ActiveMe starts the delay that holds back the decline button. Both
 * click handlers hide the panel before they call Reload.
 */
#include "meta/PanelBestDeal.h"

#include "audio/SoundManager.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "meta/PlayerPreview.h"
#include "meta/SkinInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/OrvexBridge.h"
#include "ui/UIManager.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

void Reload() {
    if (GameMaster* master = GameMaster::I()) master->ReloadGame(0);
}

}  // namespace

// Keeps the address of the entry, not a copy, so pass a catalogue entry and never a temporary:
// GetSkin_OnClick uses it long after this call has returned.
void PanelBestDeal::Show(const SkinInfo& skinInfo) {
    _skinInfo = &skinInfo;
    GamePlayController* game = GamePlayController::I();
    if (PlayerPreview* preview = game ? game->PlayerPreview() : nullptr) preview->ShowSkin(skinInfo.TypeSkin);
    if (Text* t = _tmpPrice.get()) t->SetText(UtilGame::ConvertMoneyToText(skinInfo.GoldUnlock));
    if (UIManager* ui = UIManager::I()) ui->Show<PanelBestDeal>();
}

void PanelBestDeal::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    StartCoroutine(IE_ShowNoThanks());
}

Coroutine PanelBestDeal::IE_ShowNoThanks() {
    if (GameObject* b = _btnNoThanks.get()) b->SetActive(false);
    co_await WaitForSeconds(kNoThanksDelay);
    // The handle is read again because the button may have gone during the wait.
    if (GameObject* b = _btnNoThanks.get()) b->SetActive(true);
}

void PanelBestDeal::GetSkin_OnClick() {
    if (OrvexBridge* bridge = OrvexBridge::instance()) {
        // A handle, not `this`: the panel may be gone if a facade ever completes later.
        bridge->ShowRewarded([self = Ref<PanelBestDeal>(this)] {
            if (!self) return;
            PanelBestDeal& panel = *self;
            // Null if Show was never called; the unlock is then skipped, but the panel still
            // closes and the game reloads.
            if (panel._skinInfo) panel._skinInfo->Unlock();
            if (UIManager* ui = UIManager::I()) ui->Hide<PanelBestDeal>();
            Reload();
            if (OrvexBridge* b = OrvexBridge::instance()) b->LogEvent("watch_best_deal");
        });
    }
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

void PanelBestDeal::NoThanks_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelBestDeal>();
    Reload();
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace rd
