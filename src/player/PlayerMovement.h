#pragma once
// Walks the character with the in-game joystick and starts the fall in the first frame the
// character controller is not grounded; while falling the same joystick steers the ragdoll.
#include "platform/core/Behaviour.h"

namespace rd {

class CharacterController;
class Joystick;
class PlayerController;

class PlayerMovement : public Behaviour {
public:
    float _speedMove = 0;      ///< units per second
    float _speedMoveFall = 0;  ///< steering target per frame is d × this × frame time (units/s at 60 fps)
    float _speedChangeVelFall = 0.5f;
    bool _isActive = false;
    bool _isFall = false;
    Ref<Joystick> _joystick;
    Ref<PlayerController> _playerController;
    Ref<CharacterController> _characterController;

    void Awake() override;
    /// Reads input from now on and settles the controller on the ground.
    void Active();
    void DeActive() { _isActive = false; }
    void StartFall() { _isFall = true; }
    bool IsGround() const;
    void Update() override;

private:
    void HandleInput();
};

}  // namespace rd
