#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class RagdollControl;

/// The bonus-level character: travels along +z on its own and is dragged sideways through
/// doors (movement comes with the physics integration).
class PlayerBonusLevel : public Behaviour {
public:
    float _speedMoveVer = 0;
    float _speedMoveHor = 0;
    float _speedMoveUp = 0;
    float _thresoldMoveUp = 7.5f;
    Vector2 _clampX{-5.0f, 5.0f};
    RagdollControl* _ragdollControl = nullptr;
    bool _isActive = false;

    void Active() { _isActive = true; }
};

}  // namespace rd
