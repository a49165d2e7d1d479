#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "util/Space.h"

namespace rd {

/// Moves its object by `_dir` × `_speed` units per second along its own or the world axes.
class AutoMove : public Behaviour {
public:
    Vector3 _dir{0, 0, 1};
    float _speed = 1;
    Space _space = Space::Self;

    void Update() override;
};

}  // namespace rd
