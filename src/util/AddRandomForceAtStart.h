#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class Rigidbody;

/// At start, one push in a random direction between two corners (per-axis uniform, normalised).
class AddRandomForceAtStart : public Behaviour {
public:
    Vector3 _dirRandom1{-1, 0, -1};
    Vector3 _dirRandom2{1, 1, 1};
    float _forceValue = 100;
    Ref<Rigidbody> _rigidbody;

    void Awake() override;
    void Start() override;
    /// The direction of the push, or zero when the draw gave a zero vector (no push then).
    Vector3 RandomDirection() const;
};

}  // namespace rd
