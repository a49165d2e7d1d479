#pragma once
// Plays one cue from its scene object, on request or a second after it starts.
#include "audio/AudioCueKey.h"
#include "platform/core/Behaviour.h"

namespace rd {

class AudioConfigurationSO;
class AudioCueEventChannelSO;

class AudioCue : public Behaviour {
public:
    AudioCueSO* _audioCue = nullptr;
    bool _playOnStart = false;
    AudioCueEventChannelSO* _audioCueEventChannel = nullptr;
    AudioConfigurationSO* _audioConfiguration = nullptr;
    AudioCueKey controlKey = AudioCueKey::Invalid;

    void Start() override;
    /// Cancels a pending delayed start; a playing cue goes on.
    void OnDisable() override;

    void PlayAudioCue();
    void StopAudioCue();
    void FinishAudioCue();

private:
    Coroutine PlayDelayed();
};

}  // namespace rd
