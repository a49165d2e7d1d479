/*
 * Collects one pick from each clip group, advancing the groups as it goes.
 */
#include "audio/AudioCueSO.h"

namespace rd {

std::vector<const AudioClip*> AudioCueSO::GetClips() {
    std::vector<const AudioClip*> clips;
    GetClips(clips);
    return clips;
}

void AudioCueSO::GetClips(std::vector<const AudioClip*>& out) {
    out.clear();
    out.reserve(_audioClipGroups.size());
    // An empty group adds null, so positions still match the groups.
    for (AudioClipsGroup& group : _audioClipGroups) out.push_back(group.GetNextClip());
}

}  // namespace rd
