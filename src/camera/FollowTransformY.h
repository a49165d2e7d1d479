#pragma once
// Keeps its object's height difference to a target, measured 0.1 s after being enabled; x and z
// stay the object's own.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rd {

class FollowTransformY : public Behaviour {
public:
    static constexpr float kDelay = 0.1f;  ///< seconds before the offset is measured

    Ref<Transform> _target;
    Vector3 _offset{0, 0, 0};
    bool _isActive = false;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnEnableDelay();
};

}  // namespace rd
