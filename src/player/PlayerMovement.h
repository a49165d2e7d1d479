#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class PlayerController;

/// Walks the character with the joystick and steers the fall (with the physics integration).
class PlayerMovement : public Behaviour {
public:
    float _speedMove = 0;
    float _speedMoveFall = 0;
    float _speedChangeVelFall = 0.5f;
    bool _isActive = false;
    bool _isFall = false;
    PlayerController* _playerController = nullptr;

    void Active() { _isActive = true; }
};

}  // namespace rd
