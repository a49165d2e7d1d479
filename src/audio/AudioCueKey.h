#pragma once
#include <cstddef>
#include <functional>

namespace rd {

class AudioCueSO;

/// Names one playing cue so it can be stopped later.
struct AudioCueKey {
    int Value = -1;
    AudioCueSO* AudioCue = nullptr;

    static const AudioCueKey Invalid;

    bool operator==(const AudioCueKey&) const = default;
};

inline const AudioCueKey AudioCueKey::Invalid{-1, nullptr};

}  // namespace rd

template <>
struct std::hash<rd::AudioCueKey> {
    size_t operator()(const rd::AudioCueKey& k) const noexcept {
        return std::hash<int>()(k.Value) ^ std::hash<const void*>()(k.AudioCue);
    }
};
