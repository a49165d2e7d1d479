/*
 * Stops and restarts time and sound for two separate reasons: a pause during play (m_paused) and
 * an absence outside play (m_away). Keys and focus changes lead to Pause, Resume or the away flag,
 * and Hold applies the result to both time and sound. The hold is released only when neither
 * reason is left. Frame numbers keep one key press from acting twice.
 */
#include "core/PauseController.h"

#include "base/TimeScale.h"
#include "core/GameMaster.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/PanelPause.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

bool Playing() {
    GameMaster* master = GameMaster::I();
    return master && master->TypeStateGame() == TypeStateGame::Playing;
}

}  // namespace

void PauseController::Awake() {
    Singleton::Awake();
    // Only the registered instance listens for focus changes; OnDestroy makes the same check
    // before it unsubscribes.
    if (!IsRegisteredInstance()) return;
    Application::focusChanged.Subscribe(this, &PauseController::OnFocusChanged);
}

void PauseController::OnDestroy() {
    if (IsRegisteredInstance()) {
        Application::focusChanged.Unsubscribe(this, &PauseController::OnFocusChanged);
        // Time scale and audio pause are global, so a hold left on would outlive this object.
        if (m_paused || m_away) Hold(false);
    }
    Singleton::OnDestroy();
}

void PauseController::Update() {
    if (!Input::GetKeyDown(Key::Escape) && !Input::GetKeyDown(Key::P)) return;
    if (m_paused) {
        // Escape may already have tapped Resume through the keyboard shortcuts this frame.
        Resume();
        return;
    }
    // If Resume already ran this frame, m_paused is false again and the same key press would
    // reopen the pause.
    if (Time::frameCount() != m_resumedFrame) Pause();
}

bool PauseController::Pause() {
    if (m_paused || !Playing()) return false;
    UIManager* ui = UIManager::I();
    PanelBase* panel = ui ? ui->PanelByName("PanelPause") : nullptr;
    // Checked before any state changes, so without a panel the game is not left half paused.
    if (!panel) return false;
    m_paused = true;
    m_pausedFrame = Time::frameCount();
    Hold(true);
    panel->transform().SetAsLastSibling();
    panel->ActiveMe();
    return true;
}

void PauseController::Resume() {
    if (!m_paused || Time::frameCount() == m_pausedFrame) return;
    m_paused = false;
    m_resumedFrame = Time::frameCount();
    if (UIManager* ui = UIManager::I())
        if (PanelBase* panel = ui->PanelByName("PanelPause"); panel && panel->gameObject().activeSelf())
            panel->DeActiveMe();
    // If the player is still away, the hold stays until focus returns.
    if (!m_away) Hold(false);
}

void PauseController::OnFocusChanged(bool focused) {
    if (!focused) {
        // A phone may end a backgrounded app without another word.
        PlayerPrefs::Save();
        // A pause, new or already up, holds the game until Resume; m_away is for the case where
        // Pause could not start one.
        if (Pause() || m_paused) return;
        m_away = true;
        Hold(true);
        return;
    }
    if (!m_away) return;
    m_away = false;
    if (!m_paused) Hold(false);
}

void PauseController::Hold(bool held) {
    TimeScale::SetPaused(held);
    AudioListener::pause = held;
}

}  // namespace rd
