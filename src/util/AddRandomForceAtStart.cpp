/*
 * Finds the rigidbody in Awake, then in Start draws a direction and pushes the body once; without
 * a body nothing is drawn or applied.
 */
#include "util/AddRandomForceAtStart.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace rd {

void AddRandomForceAtStart::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
}

Vector3 AddRandomForceAtStart::RandomDirection() const {
    Vector3 d(Random::Range(_dirRandom1.x, _dirRandom2.x), Random::Range(_dirRandom1.y, _dirRandom2.y),
              Random::Range(_dirRandom1.z, _dirRandom2.z));
    float length = glm::length(d);
    // A zero draw has no direction; normalising it would give NaNs.
    return length > 1e-6f ? d / length : Vector3(0.0f);
}

void AddRandomForceAtStart::Start() {
    if (!_rigidbody) return;
    Vector3 dir = RandomDirection();
    // The direction has length 1, so `_forceValue` alone sets the strength: (0.6, 0, 0.8) at 100
    // gives (60, 0, 80).
    if (dir != Vector3(0.0f)) _rigidbody->AddForce(dir * _forceValue);
}

}  // namespace rd
