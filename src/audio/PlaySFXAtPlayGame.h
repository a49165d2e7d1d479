#pragma once
// Plays a cue from its own position when play starts and stops it at the next game-ready.
#include "audio/AudioCueKey.h"
#include "platform/core/Behaviour.h"

namespace rd {

class AudioConfigurationSO;
class AudioCueEventChannelSO;

class PlaySFXAtPlayGame : public Behaviour {
public:
    AudioCueEventChannelSO* _playMusicOn = nullptr;  ///< whichever channel the scene assigns
    AudioConfigurationSO* _audioConfig = nullptr;
    AudioCueSO* _audioCue = nullptr;
    AudioCueKey audioCueKey = AudioCueKey::Invalid;

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySound();
    void StopSound();
};

}  // namespace rd
