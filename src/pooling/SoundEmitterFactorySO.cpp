/*
 * Copies the template and looks up the emitter on the copy's own object; null means that either
 * step failed.
 */
#include "pooling/SoundEmitterFactorySO.h"

#include "audio/SoundEmitter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rd {

SoundEmitter* SoundEmitterFactorySO::Create() {
    GameObject* copy = Instantiate(_prefab);
    if (!copy) return nullptr;
    auto* emitter = copy->GetComponent<SoundEmitter>();
    if (!emitter) {
        Log::Error("Factory " + name() + ": its template has no SoundEmitter");
        // Removes the useless copy, which would otherwise stay in the scene with no owner.
        Destroy(copy);
    }
    return emitter;
}

}  // namespace rd
