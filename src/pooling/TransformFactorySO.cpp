/*
 * Turns a failed copy into a null transform, at which Prewarm stops filling the pool.
 */
#include "pooling/TransformFactorySO.h"

#include "platform/core/GameObject.h"

namespace rd {

Transform* TransformFactorySO::Create() {
    GameObject* copy = Instantiate(_prefab);
    return copy ? &copy->transform() : nullptr;
}

}  // namespace rd
