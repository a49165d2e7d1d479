/*
 * Reads the joystick each frame and moves either the walking controller or the falling ragdoll.
 * Active must run before Update does anything. Update handles input first and checks the ground
 * after it, and the PlayerController's StartFall then sets _isFall, which switches the same input
 * from walking to steering.
 */
#include "player/PlayerMovement.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputTape.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Joystick.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace rd {

void PlayerMovement::Awake() {
    // A controller that was already assigned is kept; the lookup only fills an empty reference.
    if (!_playerController) _playerController = GetComponent<PlayerController>();
    _characterController = GetComponent<CharacterController>();
}

void PlayerMovement::Active() {
    _isActive = true;
    UIManager* ui = UIManager::I();
    PanelInGame* panel = ui ? ui->GetPanel<PanelInGame>() : nullptr;
    _joystick = panel && panel->Joystick() ? panel->Joystick()->GetComponent<Joystick>() : nullptr;
    // Presses the character down before the first Update, because a controller that is not
    // grounded there starts the fall at once.
    if (_characterController) _characterController->Move(Vector3(0, -1, 0));
}

bool PlayerMovement::IsGround() const {
    // A missing controller counts as not grounded, so the fall starts in the first active Update.
    return _characterController && _characterController->isGrounded();
}

void PlayerMovement::Update() {
    if (!_isActive) return;
    HandleInput();
    if (!_isFall && !IsGround() && _playerController) _playerController->StartFall();
}

void PlayerMovement::HandleInput() {
    Vector3 d(0.0f);
    if (_joystick) {
        Vector2 stick = InputTape::Stick(_joystick->Direction());
        d = Vector3(stick.x, 0, stick.y);
    }
    // Only the direction of the stick matters: (0.3, 0.4) becomes (0.6, 0.8), so a half push walks
    // at full speed. The length test keeps a centred stick from being normalized.
    if (glm::length(d) > 1e-6f)
        d = glm::normalize(d);
    else
        d = Vector3(0.0f);
    const bool moving = d != Vector3(0.0f);
    ::rd::Animator* animator = _playerController ? _playerController->Animator() : nullptr;
    const float dt = Time::deltaTime();
    if (moving && _isFall) {
        // No steering while a break sequence holds the gate closed.
        if (!_playerController || !_playerController->IsCanBreak()) return;
        if (RagdollControl* ragdoll = _playerController->RagdollControl()) {
            // A fall speed of 300 at 60 frames per second gives a target of 5 units per second.
            ragdoll->SetVelocityRoot(d * _speedMoveFall * dt, _speedChangeVelFall);
            // Halves the root's spin in each steered frame, so the body does not tumble against
            // the input.
            ragdoll->DivideAngularVelocityRoot(2);
        }
    } else if (moving) {
        transform().SetRotation(glm::quatLookAtLH(d, Vector3(0, 1, 0)));
        Vector3 forward = transform().forward();
        // The downward 1 is per frame and not scaled by dt; it holds the character to the ground
        // on steps and slopes while walking.
        if (_characterController)
            _characterController->Move(Vector3(forward.x * _speedMove * dt, -1, forward.z * _speedMove * dt));
        if (animator) animator->SetFloat("Speed", 1);
    } else if (!_isFall) {
        if (animator) animator->SetFloat("Speed", 0);
    }
}

}  // namespace rd
