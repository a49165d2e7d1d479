/*
 * Picks a clip by the group's mode and stores its index, from which the next pick starts. No clips
 * gives null and a single clip is returned directly, neither touching the stored index.
 */
#include "audio/AudioClipsGroup.h"

#include "platform/core/Random.h"

namespace rd {

const AudioClip* AudioClipsGroup::GetNextClip() {
    const int count = int(audioClips.size());
    if (count == 0) return nullptr;
    if (count == 1) return audioClips[0];
    int index;
    if (_nextClipToPlay == -1) {
        index = sequenceMode == SequenceMode::Sequential ? 0 : Random::Range(0, count);
    } else {
        switch (sequenceMode) {
            case SequenceMode::Random:
                index = Random::Range(0, count);
                break;
            case SequenceMode::RandomNoImmediateRepeat:
                // Can end because at least two clips remain here.
                do index = Random::Range(0, count);
                while (index == _lastClipPlayed);
                break;
            case SequenceMode::Sequential:
            default:
                // With 3 clips, index 2 wraps to 0.
                index = (_nextClipToPlay + 1) % count;
                break;
        }
    }
    _nextClipToPlay = index;
    _lastClipPlayed = index;
    return audioClips[size_t(index)];
}

}  // namespace rd
