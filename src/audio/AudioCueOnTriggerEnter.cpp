/*
 * Filters entering colliders by the tag of their object and plays the cue component on its own
 * object, if there is one.
 */
#include "audio/AudioCueOnTriggerEnter.h"

#include "audio/AudioCue.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace rd {

void AudioCueOnTriggerEnter::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(_tagToDetect)) return;
    if (AudioCue* cue = GetComponent<AudioCue>()) cue->PlayAudioCue();
}

}  // namespace rd
