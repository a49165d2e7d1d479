/*
 * Pays the collected money after a bonus level, plain or multiplied by the arrow's current value.
 * ActiveMe writes the plain amount on two labels and starts the delay on the decline button, while
 * Update keeps the multiplied caption in step with the arrow. Both payment paths add the money
 * first and then hand over to WinFlow::Continue.
 */
#include "meta/PanelGameWinBonus.h"

#include "audio/SoundManager.h"
#include "base/Saturating.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "meta/WinFlow.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "player/ArrowWheelBonus.h"
#include "services/OrvexBridge.h"
#include "util/AutoRotate.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

void Play(TypeSound sound) {
    if (SoundManager* s = SoundManager::I()) s->PlaySFX(sound);
}

int32_t MoneyCollect() {
    GamePlayController* game = GamePlayController::I();
    return game ? game->MoneyCollect() : 0;
}

}  // namespace

int32_t PanelGameWinBonus::CurrentValue() const {
    ArrowWheelBonus* arrow = _arrowWheelBonus.get();
    // A missing arrow counts as a factor of 1, so the player still gets the plain amount.
    return arrow ? arrow->CurrentValue() : 1;
}

void PanelGameWinBonus::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    std::string money = UtilGame::ConvertMoneyToText(MoneyCollect());
    if (Text* t = _tmpMoneyBonus.get()) t->SetText("+" + money);
    if (Text* t = _tmpNoThanks.get()) t->SetText("TAKE $" + money);
    StartCoroutine(IE_ShowNoThanks());
}

Coroutine PanelGameWinBonus::IE_ShowNoThanks() {
    if (GameObject* b = _btn_NoThanks.get()) b->SetActive(false);
    co_await WaitForSeconds(kNoThanksDelay);
    if (GameObject* b = _btn_NoThanks.get()) b->SetActive(true);
}

void PanelGameWinBonus::Update() {
    if (_isCollectBonus) return;
    int32_t product = Saturating::Mul(CurrentValue(), MoneyCollect());
    // m_shown starts empty, which lets the first pass write the caption even when the product is
    // 0.
    if (m_shown && *m_shown == product) return;  // no new text while the amount stands
    m_shown = product;
    if (Text* t = _tmpWinBonus.get()) t->SetText("$" + UtilGame::ConvertMoneyToText(product));
}

void PanelGameWinBonus::CollectBonus_OnClick() {
    if (OrvexBridge* bridge = OrvexBridge::instance()) {
        // A handle, not `this`: the panel may be gone if a facade ever completes later.
        bridge->ShowRewarded([self = Ref<PanelGameWinBonus>(this)] {
            if (!self) return;
            PanelGameWinBonus& panel = *self;
            // The wheel is switched off before the arrow is read for the payment.
            if (AutoRotate* wheel = panel._wheelRotate.get()) wheel->SetEnabled(false);
            // Worked out from the arrow at this moment, not from m_shown. With 200 collected and
            // the arrow on 5, it pays 1000; a product too large for 32 bits is capped.
            int32_t paid = Saturating::Mul(MoneyCollect(), panel.CurrentValue());
            GameMaster::SetMONEY(Saturating::Add(GameMaster::MONEY(), int64_t(paid)));
            WinFlow::Continue();
            Play(TypeSound::SFX_VideoReward);
            if (OrvexBridge* b = OrvexBridge::instance()) b->LogEvent("watch_get_bonus_coin");
        });
    }
    Play(TypeSound::SFX_Click);
}

void PanelGameWinBonus::NoThanks_OnClick() {
    // Widened to 64 bits to match the balance, and added with a cap so a very large balance cannot
    // wrap round.
    GameMaster::SetMONEY(Saturating::Add(GameMaster::MONEY(), int64_t(MoneyCollect())));
    WinFlow::Continue();
    Play(TypeSound::SFX_Click);
}

}  // namespace rd
