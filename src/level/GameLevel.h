#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace rd {

/// On the root of every level scene: where the character starts. The height meter's ground is
/// at height 0.
class GameLevel : public Behaviour {
public:
    Ref<Transform> _spawnPoint;
    Transform* SpawnPoint() const { return _spawnPoint.get(); }
};

}  // namespace rd
