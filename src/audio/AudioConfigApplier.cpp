/*
 * Hands the source on its object to the configuration once, in Start; a missing configuration or
 * source leaves everything as it was.
 */
#include "audio/AudioConfigApplier.h"

#include "audio/AudioConfigurationSO.h"
#include "platform/core/GameObject.h"

namespace rd {

void AudioConfigApplier::Start() {
    if (!config) return;
    if (AudioSource* source = GetComponent<AudioSource>()) config->ApplyTo(*source);
}

}  // namespace rd
