#pragma once
// The registry of played cues: keys in order of creation, each with the emitters of its cue.
// An emitter released on its own (its clip ended, or a finished cue played out) leaves its
// entry; the entry goes with its last emitter, so a key whose sound is over finds nothing and
// never reaches an emitter that is back in the pool or serving another cue.
#include <vector>

#include "audio/AudioCueKey.h"
#include "audio/SoundEmitter.h"

namespace rd {

class SoundEmitterVault {
public:
    using Emitters = std::vector<Ref<SoundEmitter>>;

    /// A new key for `cue`: values count up from 0.
    AudioCueKey GetKey(AudioCueSO* cue);
    void Add(const AudioCueKey& key, Emitters emitters);
    /// Makes a key and registers the emitters under it.
    AudioCueKey Add(AudioCueSO* cue, Emitters emitters);
    /// The emitters of `key` still registered (released slots read null); null when not found.
    Emitters* Get(const AudioCueKey& key);
    bool Remove(const AudioCueKey& key);
    /// Takes `emitter` out of its entry, removing the entry when no emitter is left.
    void Release(const SoundEmitter* emitter);

    size_t Count() const { return _emittersKey.size(); }

private:
    int Find(const AudioCueKey& key) const;
    void RemoveAt(size_t index);

    int _nextUniqueKey = 0;
    std::vector<AudioCueKey> _emittersKey;
    std::vector<Emitters> _emittersList;
};

}  // namespace rd
