#pragma once
// A pooled player of one clip. A non-looping clip runs a finish sequence: its length in scaled
// game time, then the end of that frame, then OnSoundFinishedPlaying. Going back to the pool
// (deactivation) ends a pending sequence, so a returned emitter never notifies.
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace rd {

class AudioClip;
class AudioConfigurationSO;

class SoundEmitter : public Behaviour {
public:
    Ref<AudioSource> _audioSource;
    Event<SoundEmitter*> OnSoundFinishedPlaying;

    void Awake() override;
    void OnDisable() override;

    void PlayAudioClip(const AudioClip* clip, const AudioConfigurationSO* settings, bool hasToLoop,
                       const Vector3& position = Vector3(0));
    /// Plays looping from `startTime` (when within the clip) at volume 0, rising to 1 over `duration`.
    void FadeMusicIn(const AudioClip* musicClip, const AudioConfigurationSO* settings, float duration,
                     float startTime = 0);
    /// Fades to silence over `duration`, then notifies; returns the playback time at the call.
    float FadeMusicOut(float duration);
    const AudioClip* GetClip() const;
    void Pause();
    void Resume();
    void Stop();
    /// A looping clip stops looping and plays its current loop to the end.
    void Finish();
    bool IsPlaying() const;
    bool IsLooping() const;

private:
    Coroutine FinishedPlaying(float clipLength);
    void NotifyBeingDone();

    CoroutineId m_finish = 0;
    Tween m_fade;
};

}  // namespace rd
