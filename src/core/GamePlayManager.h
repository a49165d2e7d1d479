#pragma once
// The steps of each state change: lobby set-up, play start, win, game over, reload.
#include "audio/AudioCueKey.h"
#include "base/Singleton.h"

namespace rd {

class VoidEventChannelSO;

class GamePlayManager : public Singleton<GamePlayManager> {
public:
    VoidEventChannelSO* _onGameReload = nullptr;
    VoidEventChannelSO* _onGameEnd = nullptr;
    AudioCueKey _audioKeyWin = AudioCueKey::Invalid;

    /// Lobby start: level choice, home panel, then the rating prompt or the daily reward.
    void Init();
    void Active();
    void GameWin();
    void GameOver();
    void ReloadGame();

    /// Stops every running tween of the game.
    void OnDisable() override;
};

}  // namespace rd
