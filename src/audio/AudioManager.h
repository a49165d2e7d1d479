#pragma once
// Plays every pooled sound: cues on the effects channel (one emitter per clip, one key per
// cue), music on the music channel (one emitter with fades), and the group volumes that the
// music and sound switches drive. Normalized volume v is (v − 1) × 80 dB on the mixer.
#include "audio/AudioCueKey.h"
#include "audio/SoundEmitterVault.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioMixer;
class BoolEventChannelSO;
class SoundEmitter;
class SoundEmitterPoolSO;

class AudioManager : public Behaviour {
public:
    SoundEmitterPoolSO* _pool = nullptr;
    int _initialSize = 10;
    AudioCueEventChannelSO* _SFXEventChannel = nullptr;
    AudioCueEventChannelSO* _musicEventChannel = nullptr;
    BoolEventChannelSO* _soundSettingEventChannel = nullptr;
    BoolEventChannelSO* _musicSettingEventChannel = nullptr;
    AudioMixer* audioMixer = nullptr;
    float _masterVolume = 1;
    float _musicVolume = 1;
    float _sfxVolume = 1;
    SoundEmitterVault _soundEmitterVault;
    Ref<SoundEmitter> _musicSoundEmitter;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void SetGroupVolume(const std::string& parameterName, float normalizedVolume);
    float GetGroupVolume(const std::string& parameterName);
    static float NormalizedToMixerValue(float normalizedValue) { return (normalizedValue - 1.0f) * 80.0f; }
    static float MixerValueToNormalized(float mixerValue) { return mixerValue / 80.0f + 1.0f; }

    void SettingMusic(bool on);
    void SettingSound(bool on);

    AudioCueKey PlayAudioCue(AudioCueSO* audioCue, AudioConfigurationSO* settings,
                             const Vector3& position = Vector3(0));
    bool StopAudioCue(const AudioCueKey& audioCueKey);
    bool FinishAudioCue(const AudioCueKey& audioCueKey);

    AudioCueKey PlayMusicTrack(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                               const Vector3& position);
    bool StopMusic(const AudioCueKey& key);
    bool PauseMusic(const AudioCueKey& key);
    bool ResumeMusic(const AudioCueKey& key);

private:
    void OnSoundEmitterFinishedPlaying(SoundEmitter* soundEmitter);
    void StopAndCleanEmitter(SoundEmitter* soundEmitter);
    void StopMusicEmitter(SoundEmitter* soundEmitter);
    void Attach();
    void Detach();

    bool m_attached = false;
    std::vector<const AudioClip*> m_clips;  ///< PlayAudioCue's scratch: a sound is played often
};

}  // namespace rd
