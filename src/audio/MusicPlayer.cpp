/*
 * Ties two game events to play and stop requests on one channel, for as long as the component is
 * enabled.
 */
#include "audio/MusicPlayer.h"

#include "audio/AudioCueEventChannelSO.h"
#include "base/EventManager.h"

namespace rd {

void MusicPlayer::OnEnable() {
    EventManager::OnGameReady.Subscribe(this, &MusicPlayer::PlayMusicHome);
    EventManager::OnPlayGame.Subscribe(this, &MusicPlayer::PlayMusicInGame);
}

void MusicPlayer::OnDisable() {
    EventManager::OnGameReady.Unsubscribe(this, &MusicPlayer::PlayMusicHome);
    EventManager::OnPlayGame.Unsubscribe(this, &MusicPlayer::PlayMusicInGame);
}

void MusicPlayer::PlayMusicHome() {
    if (_playMusicOn) _keyMXHome = _playMusicOn->RaisePlayEvent(_audioCueHome, _audioConfig, Vector3(0));
}

void MusicPlayer::PlayMusicInGame() {
    // AudioManager's music handlers ignore the key and give back an invalid one for each track, so
    // the stop works without it.
    if (_playMusicOn) _playMusicOn->RaiseStopEvent(_keyMXHome);
}

}  // namespace rd
