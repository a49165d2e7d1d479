#pragma once
// Pausing as a phone game does. When the player leaves (focus lost, minimised, sent to the
// background) the preferences are saved and time and sound stop; during play PanelPause shows
// and the game waits for its Resume tap, elsewhere it runs again when the player returns.
// Escape (Android's back) or P pauses play and resumes it. Time stops through TimeScale, so the
// break sequence's slow motion is back after the pause.
#include "base/Singleton.h"

namespace rd {

class PauseController : public Singleton<PauseController> {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// During play: stops time and sound and shows PanelPause. False when not playing or
    /// already paused.
    bool Pause();
    /// Hides PanelPause and lets time and sound run again; nothing when not paused or in the
    /// frame the pause began (the key that paused is not also the tap that resumes).
    void Resume();
    bool isPaused() const { return m_paused; }

private:
    void OnFocusChanged(bool focused);
    void Hold(bool held);

    bool m_paused = false;  ///< PanelPause is up, waiting for the player
    bool m_away = false;    ///< held outside play while the player is away
    int m_pausedFrame = -1, m_resumedFrame = -1;
};

}  // namespace rd
