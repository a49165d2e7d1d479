#include "audio/AudioCueSO.h"

namespace rd {

std::vector<const AudioClip*> AudioCueSO::GetClips() {
    std::vector<const AudioClip*> clips;
    clips.reserve(_audioClipGroups.size());
    for (AudioClipsGroup& group : _audioClipGroups) clips.push_back(group.GetNextClip());
    return clips;
}

}  // namespace rd
