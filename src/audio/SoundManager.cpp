/*
 * Turns a sound name or a cue into a play request on the effects channel and returns the channel's
 * key, which StopSFX later takes to end the sound. The two TypeSound overloads share Raise, which
 * looks the cue up in the mapper; the cue overload asks the channel directly. PlayOnShootSFX
 * bypasses the channel and uses the AudioSource fetched in Awake, so it has no key to return.
 */
#include "audio/SoundManager.h"

#include <string>

#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"
#include "base/EnumText.h"
#include "persistence/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace rd {

void SoundManager::Awake() {
    Singleton<SoundManager>::Awake();
    _audioSource = GetComponent<AudioSource>();
}

AudioCueKey SoundManager::Raise(TypeSound typeSound, AudioConfigurationSO* config, const Vector3& position) {
    AudioCueSO* const* cue = _mapper.Find(typeSound);
    // Find returns a pointer to the mapped slot, so an absent entry and an entry holding null both
    // end here.
    if (!cue || !*cue) {
        Log::Error("SoundManager has no cue for " + NameOrNumber(typeSound));
        return AudioCueKey::Invalid;
    }
    // The check saves building the name string when no trace is open.
    if (Trace::IsOpen()) Trace::Event("sfx", "sound", NameOrNumber(typeSound));
    if (!_playSFXOn) return AudioCueKey::Invalid;
    return _playSFXOn->RaisePlayEvent(*cue, config, position);
}

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound) {
    return Raise(typeSound, _audioConfig, Vector3(0));
}

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound, const Vector3& position) {
    return Raise(typeSound, _audioConfig_3D, position);
}

AudioCueKey SoundManager::PlaySFX(AudioCueSO* audioCueSO) {
    if (!audioCueSO || !_playSFXOn) return AudioCueKey::Invalid;
    Trace::Event("sfx", "sound", audioCueSO->name());
    return _playSFXOn->RaisePlayEvent(audioCueSO, _audioConfig, Vector3(0));
}

void SoundManager::StopSFX(const AudioCueKey& key) {
    if (key == AudioCueKey::Invalid) return;
    Trace::Event("sfx_stop", "key", key.Value);
    if (_playSFXOn) _playSFXOn->RaiseStopEvent(key);
}

void SoundManager::PlayOnShootSFX(TypeSound typeSound) {
    DataManager* data = DataManager::I();
    if (!data || !data->SaveData().IsSound) return;
    AudioCueSO* const* cue = _mapper.Find(typeSound);
    AudioSource* source = _audioSource.get();
    if (!cue || !*cue || !source) return;
    std::vector<const AudioClip*> clips = (*cue)->GetClips();
    if (clips.empty() || !clips[0]) return;
    // There is one source, so a new call replaces the clip of the call before and starts it from
    // time 0.
    source->clip = clips[0];
    source->loop = false;
    source->SetTime(0);
    source->Play();
}

}  // namespace rd
