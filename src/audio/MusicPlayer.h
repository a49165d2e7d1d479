#pragma once
// The lobby's music: the home track from every game-ready on, stopped when play starts. Levels
// have no music.
#include "audio/AudioCueKey.h"
#include "platform/core/Behaviour.h"

namespace rd {

class AudioConfigurationSO;
class AudioCueEventChannelSO;

class MusicPlayer : public Behaviour {
public:
    AudioCueEventChannelSO* _playMusicOn = nullptr;
    AudioCueSO* _audioCueHome = nullptr;
    AudioConfigurationSO* _audioConfig = nullptr;
    AudioCueKey _keyMXHome = AudioCueKey::Invalid;

    void OnEnable() override;
    void OnDisable() override;
    void PlayMusicHome();
    void PlayMusicInGame();
};

}  // namespace rd
