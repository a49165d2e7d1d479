/*
 * Drives one audio source for sounds that start, fade and end, and reports the end through one
 * event. A plain sound reports it from a timed coroutine, music from the completion of its
 * fade-out. Since an emitter is used over and over, each new play first clears away the fade and
 * the finish sequence of the one before.
 */
#include "audio/SoundEmitter.h"

#include "audio/AudioConfigurationSO.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rd {

void SoundEmitter::Awake() {
    // The audio manager unsubscribes from this event as it is called, each time a sound ends.
    OnSoundFinishedPlaying.ReserveForChangesDuringRaise(2);
    _audioSource = GetComponent<AudioSource>();
    if (_audioSource) _audioSource->playOnAwake = false;
}

void SoundEmitter::OnDisable() {
    m_fade.Kill(false);
    // Clears the id so that the next play does not try to stop a coroutine that is already gone.
    m_finish = 0;
}

void SoundEmitter::PlayAudioClip(const AudioClip* clip, const AudioConfigurationSO* settings, bool hasToLoop,
                                 const Vector3& position) {
    AudioSource* source = _audioSource.get();
    if (!source) return;
    m_fade.Kill(false);
    // Left running, the old sequence would report an end in the middle of the new clip.
    if (m_finish) StopCoroutine(m_finish);
    m_finish = 0;
    source->clip = clip;
    // Without settings the source keeps those of its last use.
    if (settings) settings->ApplyTo(*source);
    transform().SetPosition(position);
    source->loop = hasToLoop;
    source->SetTime(0);
    source->Play();
    if (!hasToLoop && clip) m_finish = StartCoroutine(FinishedPlaying(clip->length()));
}

void SoundEmitter::FadeMusicIn(const AudioClip* musicClip, const AudioConfigurationSO* settings,
                               float duration, float startTime) {
    PlayAudioClip(musicClip, settings, true);
    AudioSource* source = _audioSource.get();
    if (!source) return;
    // Comes after PlayAudioClip, which may have written the configured volume.
    source->volume = 0;
    // A start at 42 s in a 30 s clip is skipped, and the clip plays from 0.
    if (musicClip && startTime <= musicClip->length()) source->SetTime(startTime);
    Ref<AudioSource> ref = source;
    m_fade = Tweens::To<float>([ref] { return ref ? ref->volume : 0.0f; },
                               [ref](const float& v) {
                                   if (ref) ref->volume = v;
                               },
                               1.0f, duration)
                 .SetTarget(this);
}

float SoundEmitter::FadeMusicOut(float duration) {
    AudioSource* source = _audioSource.get();
    if (!source) return 0;
    Ref<AudioSource> ref = source;
    Ref<SoundEmitter> self = this;
    // Two fades on one volume would work against each other; the new one starts from wherever the
    // old one had got to.
    m_fade.Kill(false);
    m_fade = Tweens::To<float>([ref] { return ref ? ref->volume : 0.0f; },
                               [ref](const float& v) {
                                   if (ref) ref->volume = v;
                               },
                               0.0f, duration)
                 .SetTarget(this)
                 .OnComplete([self] {
                     if (self) self->NotifyBeingDone();
                 });
    return source->time();
}

const AudioClip* SoundEmitter::GetClip() const {
    return _audioSource ? _audioSource->clip : nullptr;
}

void SoundEmitter::Pause() {
    if (_audioSource) _audioSource->Pause();
}

void SoundEmitter::Resume() {
    if (_audioSource) _audioSource->Play();
}

void SoundEmitter::Stop() {
    if (_audioSource) _audioSource->Stop();
}

void SoundEmitter::Finish() {
    AudioSource* source = _audioSource.get();
    // A non-looping clip already has its finish sequence.
    if (!source || !source->loop) return;
    source->loop = false;
    // A 10 s clip at 7 s leaves 3 s to wait.
    float remaining = source->clip ? source->clip->length() - source->time() : 0.0f;
    if (m_finish) StopCoroutine(m_finish);
    m_finish = StartCoroutine(FinishedPlaying(remaining));
}

bool SoundEmitter::IsPlaying() const {
    return _audioSource && _audioSource->isPlaying();
}

bool SoundEmitter::IsLooping() const {
    return _audioSource && _audioSource->loop;
}

Coroutine SoundEmitter::FinishedPlaying(float clipLength) {
    co_await WaitForSeconds(clipLength);
    co_await WaitForEndOfFrame();
    // Cleared before the event, so that a handler which starts a new sound on this emitter does
    // not have its new id wiped.
    m_finish = 0;
    NotifyBeingDone();
}

void SoundEmitter::NotifyBeingDone() {
    OnSoundFinishedPlaying.Invoke(this);
}

}  // namespace rd
