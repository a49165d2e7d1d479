#pragma once
// Plays its object's audio source once, `_delayTime` seconds after it is enabled, when the sound
// switch is on. It bypasses the pool and the mixer switches, so it checks the switch itself.
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace rd {

class PlaySoundFX : public Behaviour {
public:
    Ref<AudioSource> _audioSource;
    float _delayTime = 0;  ///< seconds

    void OnEnable() override;

private:
    void PlaySound();
};

}  // namespace rd
