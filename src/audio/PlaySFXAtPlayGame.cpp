/*
 * Sends a play request on the play event and a stop request on the game-ready event, with the key
 * of the latest play linking the two. It listens only while enabled.
 */
#include "audio/PlaySFXAtPlayGame.h"

#include "audio/AudioCueEventChannelSO.h"
#include "base/EventManager.h"
#include "platform/core/Transform.h"

namespace rd {

void PlaySFXAtPlayGame::OnEnable() {
    EventManager::OnPlayGame.Subscribe(this, &PlaySFXAtPlayGame::PlaySound);
    EventManager::OnGameReady.Subscribe(this, &PlaySFXAtPlayGame::StopSound);
}

void PlaySFXAtPlayGame::OnDisable() {
    EventManager::OnPlayGame.Unsubscribe(this, &PlaySFXAtPlayGame::PlaySound);
    EventManager::OnGameReady.Unsubscribe(this, &PlaySFXAtPlayGame::StopSound);
}

void PlaySFXAtPlayGame::PlaySound() {
    if (_playMusicOn)
        audioCueKey = _playMusicOn->RaisePlayEvent(_audioCue, _audioConfig, transform().position());
}

void PlaySFXAtPlayGame::StopSound() {
    // Before the first play this sends the invalid key.
    if (_playMusicOn) _playMusicOn->RaiseStopEvent(audioCueKey);
}

}  // namespace rd
