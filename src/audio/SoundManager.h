#pragma once
// Sound effects by name: each TypeSound maps to a cue played through the effects channel. The
// caller keeps the key to stop a long or looping sound.
#include "audio/AudioCueKey.h"
#include "base/GameTypes.h"
#include "base/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "util/SoundDataDictionary.h"

namespace rd {

class AudioConfigurationSO;
class AudioCueEventChannelSO;

class SoundManager : public Singleton<SoundManager> {
public:
    AudioCueEventChannelSO* _playSFXOn = nullptr;
    AudioConfigurationSO* _audioConfig = nullptr;     ///< effects without a position
    AudioConfigurationSO* _audioConfig_3D = nullptr;  ///< effects at a position
    SoundDataDictionary _mapper;
    Ref<AudioSource> _audioSource;

    void Awake() override;

    AudioCueKey PlaySFX(TypeSound typeSound);
    AudioCueKey PlaySFX(TypeSound typeSound, const Vector3& position);
    AudioCueKey PlaySFX(AudioCueSO* audioCueSO);
    /// Stops the cue of `key`; the invalid key stops nothing.
    void StopSFX(const AudioCueKey& key);
    /// Plays the cue's first clip once on the manager's own source, when the sound switch is on.
    void PlayOnShootSFX(TypeSound typeSound);

private:
    AudioCueKey Raise(TypeSound typeSound, AudioConfigurationSO* config, const Vector3& position);
};

}  // namespace rd
