/*
 * Requests a cue at its object's position through the event channel and keeps the returned key,
 * which later stop and finish requests need. Without a channel nothing is sent.
 */
#include "audio/AudioCue.h"

#include "audio/AudioCueEventChannelSO.h"
#include "platform/core/Transform.h"

namespace rd {

void AudioCue::Start() {
    if (_playOnStart) StartCoroutine(PlayDelayed());
}

void AudioCue::OnDisable() {
    _playOnStart = false;
}

Coroutine AudioCue::PlayDelayed() {
    co_await WaitForSeconds(1.0f);
    // Asked again after the wait, because OnDisable clears the flag to cancel.
    if (_playOnStart) PlayAudioCue();
}

void AudioCue::PlayAudioCue() {
    if (_audioCueEventChannel)
        controlKey =
            _audioCueEventChannel->RaisePlayEvent(_audioCue, _audioConfiguration, transform().position());
}

void AudioCue::StopAudioCue() {
    if (controlKey == AudioCueKey::Invalid || !_audioCueEventChannel) return;
    // False is taken to mean that the key no longer names a playing cue, so it is dropped and
    // later calls return early.
    if (!_audioCueEventChannel->RaiseStopEvent(controlKey)) controlKey = AudioCueKey::Invalid;
}

void AudioCue::FinishAudioCue() {
    if (controlKey == AudioCueKey::Invalid || !_audioCueEventChannel) return;
    if (!_audioCueEventChannel->RaiseFinishEvent(controlKey)) controlKey = AudioCueKey::Invalid;
}

}  // namespace rd
