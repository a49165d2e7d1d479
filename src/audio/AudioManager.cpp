/*
 * Turns requests from the effects and music channels into pooled emitters that play clips. An
 * effects cue gets an emitter for each clip it can play, filed in the vault under a key; emitters
 * go back to the pool when their sound ends or the cue is stopped. Music has a single current
 * emitter, so its calls ignore keys, and a new track fades in on another emitter while the old one
 * fades out. Awake prepares the pool and vault that the handlers attached in OnEnable rely on.
 */
#include "audio/AudioManager.h"

#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"
#include "audio/SoundEmitter.h"
#include "base/BoolEventChannelSO.h"
#include "persistence/DataManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "pooling/SoundEmitterPoolSO.h"

namespace rd {
namespace {

constexpr float kMusicFadeOut = 2.0f;
constexpr float kMusicFadeIn = 1.0f;

}  // namespace

void AudioManager::Awake() {
    _soundEmitterVault = SoundEmitterVault();
    if (!_pool) return;
    _pool->Prewarm(_initialSize);
    _pool->SetParent(&transform());
}

void AudioManager::OnEnable() {
    Attach();
}

void AudioManager::Start() {
    DataManager* data = DataManager::I();
    // Without a data manager both switches count as on.
    SettingMusic(data ? data->SaveData().IsMusic : true);
    SettingSound(data ? data->SaveData().IsSound : true);
}

// Detaching here and not on disable means that a disabled manager still answers requests. The
// handlers capture this, so they must be gone before the object is.
void AudioManager::OnDestroy() {
    Detach();
}

void AudioManager::Attach() {
    // Enabling can happen repeatedly; the flag keeps the setting events from being subscribed
    // twice.
    if (m_attached) return;
    m_attached = true;
    // The effects channel gets no pause or resume handler here, and the music channel no finish
    // handler.
    if (_SFXEventChannel) {
        _SFXEventChannel->OnAudioCuePlayRequested = [this](AudioCueSO* c, AudioConfigurationSO* s,
                                                           const Vector3& p) {
            return PlayAudioCue(c, s, p);
        };
        _SFXEventChannel->OnAudioCueStopRequested = [this](const AudioCueKey& k) { return StopAudioCue(k); };
        _SFXEventChannel->OnAudioCueFinishRequested = [this](const AudioCueKey& k) {
            return FinishAudioCue(k);
        };
    }
    if (_musicEventChannel) {
        _musicEventChannel->OnAudioCuePlayRequested = [this](AudioCueSO* c, AudioConfigurationSO* s,
                                                             const Vector3& p) {
            return PlayMusicTrack(c, s, p);
        };
        _musicEventChannel->OnAudioCueStopRequested = [this](const AudioCueKey& k) { return StopMusic(k); };
        _musicEventChannel->OnAudioCuePauseRequested = [this](const AudioCueKey& k) { return PauseMusic(k); };
        _musicEventChannel->OnAudioCueResumeRequested = [this](const AudioCueKey& k) {
            return ResumeMusic(k);
        };
    }
    if (_soundSettingEventChannel)
        _soundSettingEventChannel->OnEventRaised.Subscribe(this, &AudioManager::SettingSound);
    if (_musicSettingEventChannel)
        _musicSettingEventChannel->OnEventRaised.Subscribe(this, &AudioManager::SettingMusic);
}

void AudioManager::Detach() {
    if (!m_attached) return;
    m_attached = false;
    if (_SFXEventChannel) {
        _SFXEventChannel->OnAudioCuePlayRequested = nullptr;
        _SFXEventChannel->OnAudioCueStopRequested = nullptr;
        _SFXEventChannel->OnAudioCueFinishRequested = nullptr;
    }
    if (_musicEventChannel) {
        _musicEventChannel->OnAudioCuePlayRequested = nullptr;
        _musicEventChannel->OnAudioCueStopRequested = nullptr;
        _musicEventChannel->OnAudioCuePauseRequested = nullptr;
        _musicEventChannel->OnAudioCueResumeRequested = nullptr;
    }
    if (_soundSettingEventChannel)
        _soundSettingEventChannel->OnEventRaised.Unsubscribe(this, &AudioManager::SettingSound);
    if (_musicSettingEventChannel)
        _musicSettingEventChannel->OnEventRaised.Unsubscribe(this, &AudioManager::SettingMusic);
}

void AudioManager::SetGroupVolume(const std::string& parameterName, float normalizedVolume) {
    // A volume of 1 becomes 0 dB, 0.5 becomes -40 dB and 0 becomes -80 dB. A missing mixer gives
    // the same error as an unknown parameter.
    if (!audioMixer || !audioMixer->SetFloat(parameterName, NormalizedToMixerValue(normalizedVolume)))
        Log::Error("The AudioMixer parameter was not found");
}

float AudioManager::GetGroupVolume(const std::string& parameterName) {
    float rawVolume = 0;
    if (audioMixer && audioMixer->GetFloat(parameterName, rawVolume))
        return MixerValueToNormalized(rawVolume);
    Log::Error("The AudioMixer parameter was not found");
    // Also the result for a group at -80 dB, so 0 alone does not tell a failure.
    return 0;
}

void AudioManager::SettingMusic(bool on) {
    // Switching off writes 0 to the mixer but leaves _musicVolume alone, so switching on restores
    // it.
    SetGroupVolume("MusicVolume", on ? _musicVolume : 0.0f);
}

void AudioManager::SettingSound(bool on) {
    SetGroupVolume("SFXVolume", on ? _sfxVolume : 0.0f);
}

AudioCueKey AudioManager::PlayAudioCue(AudioCueSO* audioCue, AudioConfigurationSO* settings,
                                       const Vector3& position) {
    if (!audioCue || !_pool) return AudioCueKey::Invalid;
    // The scratch is taken out for the call: a play started from inside this one gets its own.
    std::vector<const AudioClip*> clips = std::move(m_clips);
    audioCue->GetClips(clips);
    SoundEmitterVault::Emitters emitters;
    emitters.reserve(clips.size());
    for (const AudioClip* clip : clips) {
        // An empty group is a data error: it takes no emitter, so none waits for an end that never comes.
        if (!clip) continue;
        SoundEmitter* emitter = _pool->Request();
        if (!emitter) continue;
        emitters.emplace_back(emitter);
        emitter->PlayAudioClip(clip, settings, audioCue->looping, position);
        // A looping sound has no end of its own; FinishAudioCue subscribes it once it is told to
        // end.
        if (!audioCue->looping)
            emitter->OnSoundFinishedPlaying.Subscribe(this, &AudioManager::OnSoundEmitterFinishedPlaying);
    }
    m_clips = std::move(clips);
    return _soundEmitterVault.Add(audioCue, std::move(emitters));
}

bool AudioManager::StopAudioCue(const AudioCueKey& audioCueKey) {
    SoundEmitterVault::Emitters* emitters = _soundEmitterVault.Get(audioCueKey);
    if (!emitters) return false;
    for (Ref<SoundEmitter>& e : *emitters)
        if (SoundEmitter* emitter = e.get()) StopAndCleanEmitter(emitter);
    // The entry is removed only after the loop, which still walks the list inside it.
    _soundEmitterVault.Remove(audioCueKey);
    return true;
}

// Lets a cue run out instead of cutting it off: the emitters stay filed under the key, and each is
// cleaned up when it reports its end.
bool AudioManager::FinishAudioCue(const AudioCueKey& audioCueKey) {
    SoundEmitterVault::Emitters* emitters = _soundEmitterVault.Get(audioCueKey);
    if (!emitters) {
        Log::Warning("Finishing an AudioCue was requested, but the AudioCue was not found.");
        return false;
    }
    for (Ref<SoundEmitter>& e : *emitters) {
        SoundEmitter* emitter = e.get();
        if (!emitter) continue;
        emitter->Finish();
        // Non-looping emitters were subscribed when they started, and looping ones by an earlier
        // finish request; the check keeps it to one subscription.
        if (!emitter->OnSoundFinishedPlaying.Contains(this, &AudioManager::OnSoundEmitterFinishedPlaying))
            emitter->OnSoundFinishedPlaying.Subscribe(this, &AudioManager::OnSoundEmitterFinishedPlaying);
    }
    return true;
}

void AudioManager::OnSoundEmitterFinishedPlaying(SoundEmitter* soundEmitter) {
    StopAndCleanEmitter(soundEmitter);
    _soundEmitterVault.Release(soundEmitter);
}

// Unsubscribes before the return to the pool, since the emitter's next use may be music, whose end
// must not reach this handler.
void AudioManager::StopAndCleanEmitter(SoundEmitter* soundEmitter) {
    // A finished looping emitter carries the handler too, though it no longer loops.
    soundEmitter->OnSoundFinishedPlaying.Unsubscribe(this, &AudioManager::OnSoundEmitterFinishedPlaying);
    soundEmitter->Stop();
    _pool->Return(soundEmitter);
}

// Called when a replaced track has faded out. By then _musicSoundEmitter normally points to the
// new track's emitter, and the comparison keeps that one from being dropped.
void AudioManager::StopMusicEmitter(SoundEmitter* soundEmitter) {
    soundEmitter->OnSoundFinishedPlaying.Unsubscribe(this, &AudioManager::StopMusicEmitter);
    if (_musicSoundEmitter == soundEmitter) _musicSoundEmitter.reset();
    _pool->Return(soundEmitter);
}

AudioCueKey AudioManager::PlayMusicTrack(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                                         const Vector3&) {
    if (!audioCue || !_pool) return AudioCueKey::Invalid;
    float startTime = 0;
    SoundEmitter* music = _musicSoundEmitter.get();
    if (music && music->IsPlaying()) {
        std::vector<const AudioClip*> first = audioCue->GetClips();
        // A request for the clip already playing leaves the music running without a restart.
        if (!first.empty() && music->GetClip() == first[0]) return AudioCueKey::Invalid;
        // The tracks overlap: if the old one is at 42 s, it fades out over 2 s while the new one
        // fades in over 1 s from 42 s, provided its clip is that long.
        startTime = music->FadeMusicOut(kMusicFadeOut);
        music = nullptr;
    }
    // An emitter that is held but not playing, as after StopMusic, is used again, and the track
    // starts from 0.
    if (!music) {
        music = _pool->Request();
        if (!music) return AudioCueKey::Invalid;
        _musicSoundEmitter = music;
    }
    std::vector<const AudioClip*> clips = audioCue->GetClips();
    // Music plays one clip; other layers of the cue are left out.
    if (!clips.empty()) music->FadeMusicIn(clips[0], audioConfiguration, kMusicFadeIn, startTime);
    if (!music->OnSoundFinishedPlaying.Contains(this, &AudioManager::StopMusicEmitter))
        music->OnSoundFinishedPlaying.Subscribe(this, &AudioManager::StopMusicEmitter);
    Trace::Event("music", "track", audioCue->name());
    // Music is controlled without keys, so a started track and a refused one return the same
    // value.
    return AudioCueKey::Invalid;
}

bool AudioManager::StopMusic(const AudioCueKey&) {
    SoundEmitter* music = _musicSoundEmitter.get();
    if (!music || !music->IsPlaying()) return false;
    music->Stop();
    return true;
}

// True means that a music emitter exists, not that it was playing.
bool AudioManager::PauseMusic(const AudioCueKey&) {
    Log::Info("PauseMusic");
    SoundEmitter* music = _musicSoundEmitter.get();
    if (!music) return false;
    music->Pause();
    return true;
}

bool AudioManager::ResumeMusic(const AudioCueKey&) {
    Log::Info("ResumeMusic");
    SoundEmitter* music = _musicSoundEmitter.get();
    if (!music) return false;
    music->Resume();
    return true;
}

}  // namespace rd
