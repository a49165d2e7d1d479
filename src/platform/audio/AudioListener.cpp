/*
 * Registers the listener with the audio module while it is enabled; disabling also works once the
 * module is gone.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioModule.h"

namespace rd {

float AudioListener::volume = 1;
bool AudioListener::pause = false;

void AudioListener::OnEnable() {
    AudioModule::I().AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioModule* audio = AudioModule::Find()) audio->RemoveListener(*this);
}

}  // namespace rd
