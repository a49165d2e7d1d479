#pragma once
#include <vector>

#include "audio/SequenceMode.h"

namespace rd {

class AudioClip;

/// One layer of a cue: the clips it chooses from and where the choice stands.
struct AudioClipsGroup {
    SequenceMode sequenceMode = SequenceMode::RandomNoImmediateRepeat;
    std::vector<const AudioClip*> audioClips;  ///< at least one
    int _nextClipToPlay = -1;                  ///< −1: never picked
    int _lastClipPlayed = -1;

    /// Picks by the mode and remembers the pick; a single clip is always that clip.
    const AudioClip* GetNextClip();
};

}  // namespace rd
