#pragma once
#include <vector>

#include "audio/AudioClipsGroup.h"
#include "platform/core/Asset.h"

namespace rd {

/// A sound as the game names it: one clip group per layer that sounds at the same time.
class AudioCueSO : public Asset {
public:
    bool looping = false;
    std::vector<AudioClipsGroup> _audioClipGroups;

    /// One clip per group, in group order; every call advances every group.
    std::vector<const AudioClip*> GetClips();
    /// The same into `out`, whose storage is reused.
    void GetClips(std::vector<const AudioClip*>& out);
};

}  // namespace rd
