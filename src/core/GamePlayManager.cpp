/*
 * Turns the game's state changes into panels, sounds and events. GameMaster calls Init for the
 * lobby, Active at the start of play, GameWin or GameOver at the end, and ReloadGame to leave the
 * level. The per-level work is left to GamePlayController, whose bonus flag decides which home and
 * win panels appear. The key of the win sound is the one value carried from GameWin to ReloadGame.
 */
#include "core/GamePlayManager.h"

#include "audio/SoundManager.h"
#include "base/EventManager.h"
#include "base/TimeScale.h"
#include "base/VoidEventChannelSO.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "meta/PanelDailyReward.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelGameWinBonus.h"
#include "persistence/PrefKeys.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenManager.h"
#include "pooling/EffectManager.h"
#include "services/OrvexBridge.h"
#include "services/PanelRateUs.h"
#include "ui/PanelHome.h"
#include "ui/PanelHomeBonus.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace rd {

void GamePlayManager::Init() {
    GamePlayController* controller = GamePlayController::I();
    // Goes first because it sets the bonus flag that picks the home panel below.
    if (controller) controller->Init();
    UIManager* ui = UIManager::I();
    if (!ui) return;
    if (controller && controller->IsLevelBonus())
        ui->Show<PanelHomeBonus>();
    else
        ui->Show<PanelHome>();

    int32_t level = GameMaster::LEVEL();
    // While the flag is 0, levels 4, 8, 12 and so on ask for a rating; level 0 is excluded by hand
    // because 0 % 4 is also 0. Both rating branches return, so the daily reward does not open on
    // top of the request.
    if (level != 0 && level % 4 == 0 && PlayerPrefs::GetInt(PrefKeys::IS_RATE, 0) == 0) {
        OrvexBridge* bridge = OrvexBridge::instance();
        if (bridge && bridge->TypeRate == 2) {
            bridge->ShowReviewInApp();
            // Written at once, so the in-app review is requested here a single time. The panel
            // branch leaves the flag alone: while it stays 0, the panel shows again at the next
            // multiple of 4.
            PlayerPrefs::SetInt(PrefKeys::IS_RATE, 1);
            PlayerPrefs::Save();
            return;
        }
        ui->Show<PanelRateUs>();
        return;
    }
    PanelDailyReward* daily = ui->GetPanel<PanelDailyReward>();
    if (daily && daily->CheckShow()) ui->Show<PanelDailyReward>();
}

void GamePlayManager::Active() {
    EventManager::PlayGame();
    // Runs before PanelInGame is shown, so the height meter already holds this level's value when
    // the panel appears.
    if (GamePlayController* controller = GamePlayController::I()) controller->Active();
    if (UIManager* ui = UIManager::I()) {
        // Both home panels are hidden without asking which one Init showed.
        ui->Hide<PanelHome>();
        ui->Hide<PanelHomeBonus>();
        ui->Show<PanelInGame>();
    }
}

void GamePlayManager::GameWin() {
    if (_onGameEnd) _onGameEnd->RaiseEvent();
    EventManager::OnGameEnd.Invoke();
    GamePlayController* controller = GamePlayController::I();
    if (UIManager* ui = UIManager::I()) {
        if (controller && controller->IsLevelBonus())
            ui->Show<PanelGameWinBonus>();
        else
            ui->Show<PanelGameWin>();
    }
    // The key is kept so that ReloadGame can stop this very sound if it is still playing.
    if (SoundManager* sound = SoundManager::I()) _audioKeyWin = sound->PlaySFX(TypeSound::SFX_Win);
}

// Sends the same two end signals as a win but opens no panel and plays no sound.
void GamePlayManager::GameOver() {
    if (_onGameEnd) _onGameEnd->RaiseEvent();
    EventManager::OnGameEnd.Invoke();
}

void GamePlayManager::ReloadGame() {
    // A reload during a break sequence ends it: its slow motion must not carry into the next level.
    TimeScale::SetGameplay(1);
    if (EffectManager* effects = EffectManager::I()) effects->HideEffectAll();
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioKeyWin);
    if (OrvexBridge* bridge = OrvexBridge::instance()) {
        Event<> onClose;
        bridge->ShowInterstitial(&onClose);
    }
    // Raised last, so listeners that load the next level start with normal time scale, hidden
    // effects and the win sound stopped.
    if (_onGameReload) _onGameReload->RaiseEvent();
}

// Ends all tweens together with this object, so none keeps running into the next scene.
void GamePlayManager::OnDisable() {
    // FindModule: at shutdown the tween manager may already be gone.
    if (Engine* engine = Engine::I())
        if (TweenManager* tweens = engine->FindModule<TweenManager>()) tweens->KillAll();
}

}  // namespace rd
