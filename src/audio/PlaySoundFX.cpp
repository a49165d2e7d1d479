/*
 * Schedules the sound on each enable and decides only after the delay whether to play, so the
 * switch counts as it stands then.
 */
#include "audio/PlaySoundFX.h"

#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"

namespace rd {

void PlaySoundFX::OnEnable() {
    Invoke(&PlaySoundFX::PlaySound, _delayTime);
}

void PlaySoundFX::PlaySound() {
    if (!_audioSource) _audioSource = GetComponent<AudioSource>();
    DataManager* data = DataManager::I();
    // No data manager counts as sound off, unlike in AudioManager::Start.
    if (!data || !data->SaveData().IsSound) return;
    if (AudioSource* source = _audioSource.get()) source->Play();
}

}  // namespace rd
