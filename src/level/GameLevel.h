#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Transform;

/// On the root of every level scene: where the character starts. The height meter's ground is
/// at height 0.
class GameLevel : public Behaviour {
public:
    Transform* _spawnPoint = nullptr;
    Transform* SpawnPoint() const { return _spawnPoint; }
};

}  // namespace rd
