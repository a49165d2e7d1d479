#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "util/Space.h"

namespace rd {

/// Spins its object by `_dir` × `_speed` degrees per second. At start it reseeds the engine's
/// random generator with its instance id plus the wall clock's millisecond, then draws its
/// direction (when `_isRandomDir`) and its extra speed.
class AutoRotate : public Behaviour {
public:
    bool _isRandomDir = false;
    Vector3 _dirRandom{0, 0, 0};
    Vector3 _dirRotate{0, 1, 0};
    float _speedRotate = 90;  ///< degrees per second
    Space _space = Space::Self;
    Vector2 _randomSpeedAdd{0, 0};
    float _speed = 0;
    Vector3 _dir{0, 0, 0};

    void Start() override;
    void Update() override;
    /// The seed used at start: instance id + `millisecond` (0..999).
    uint32_t SeedFor(int millisecond) const;
};

}  // namespace rd
