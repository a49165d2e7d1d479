#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

/// Shakes the object's rotation while enabled; disabling keeps the rotation reached.
class UIShakeButton : public Behaviour {
public:
    Vector3 _shakingRotation{0.0f};  ///< degrees per axis
    int32_t _numLoopPerShake = 3;
    float _duration = 0.15f;  ///< seconds per shake

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rd
