/*
 * Two parallel vectors hold the registry: the same index in both is one played cue. Add appends to
 * both and RemoveAt erases from both, so an index that Find gets from the keys is valid for the
 * emitter lists. Release goes the other way, from an emitter to the entry that holds it.
 */
#include "audio/SoundEmitterVault.h"

#include <limits>

namespace rd {

AudioCueKey SoundEmitterVault::GetKey(AudioCueSO* cue) {
    AudioCueKey key{_nextUniqueKey, cue};
    // Wraps instead of overflowing; by then the early keys are long gone.
    _nextUniqueKey = _nextUniqueKey == std::numeric_limits<int>::max() ? 0 : _nextUniqueKey + 1;
    return key;
}

void SoundEmitterVault::Add(const AudioCueKey& key, Emitters emitters) {
    _emittersKey.push_back(key);
    _emittersList.push_back(std::move(emitters));
}

AudioCueKey SoundEmitterVault::Add(AudioCueSO* cue, Emitters emitters) {
    AudioCueKey key = GetKey(cue);
    Add(key, std::move(emitters));
    return key;
}

int SoundEmitterVault::Find(const AudioCueKey& key) const {
    for (size_t i = 0; i < _emittersKey.size(); ++i)
        if (_emittersKey[i] == key) return int(i);
    return -1;
}

// The pointer leads into the vector's own storage, so a later Add or removal can invalidate it.
SoundEmitterVault::Emitters* SoundEmitterVault::Get(const AudioCueKey& key) {
    int i = Find(key);
    return i < 0 ? nullptr : &_emittersList[size_t(i)];
}

bool SoundEmitterVault::Remove(const AudioCueKey& key) {
    int i = Find(key);
    if (i < 0) return false;
    RemoveAt(size_t(i));
    return true;
}

void SoundEmitterVault::RemoveAt(size_t index) {
    _emittersKey.erase(_emittersKey.begin() + std::ptrdiff_t(index));
    _emittersList.erase(_emittersList.begin() + std::ptrdiff_t(index));
}

void SoundEmitterVault::Release(const SoundEmitter* emitter) {
    for (size_t i = 0; i < _emittersList.size(); ++i) {
        Emitters& list = _emittersList[i];
        bool found = false, anyLeft = false;
        for (Ref<SoundEmitter>& e : list) {
            if (e.get() == emitter && !found) {
                // The slot is emptied, not erased, so the list keeps its length and its other
                // emitters keep their indices.
                e.reset();
                found = true;
            } else if (e) {
                anyLeft = true;
            }
        }
        if (!found) continue;
        // The return below must follow: after this erase, `list` and `i` no longer refer to the
        // entry just handled.
        if (!anyLeft) RemoveAt(i);
        return;
    }
}

}  // namespace rd
