/*
 * Carries the bonus-level character forward, steers it by pointer drag and reacts to the triggers
 * it enters. Active opens the _isActive gate that the update and trigger methods check, and
 * EndLevel closes it. Update moves this object's transform, while FixedUpdate only shakes the
 * ragdoll bodies.
 */
#include "player/PlayerBonusLevel.h"

#include "audio/SoundManager.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "level/DoorBonus.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/PointerSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/RagdollControl.h"
#include "player/SpringMattress.h"

namespace rd {
namespace {

// Draws points in the cube from -1 to 1 and keeps the first one inside the unit sphere, which
// gives an even spread over its volume. About half the draws pass, so the loop is short.
Vector3 InsideUnitSphere() {
    for (;;) {
        Vector3 r(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(r, r) <= 1.0f) return r;
    }
}

}  // namespace

void PlayerBonusLevel::Active() {
    _isActive = true;
    if (_ragdollControl) {
        // The position freeze is added to the constraints already set, so any rotation locks
        // survive.
        if (Rigidbody* root = _ragdollControl->RootRigidbody())
            root->SetConstraints(root->constraints() | RigidbodyConstraints::FreezePosition);
        _ragdollControl->SetActiveRagdoll(true);
    }
    if (SpringMattress* mattress = FindObjectOfType<SpringMattress>()) mattress->Bounce();
}

void PlayerBonusLevel::Update() {
    if (!_isActive) return;
    Vector2 pointer = PointerSource::Position();
    if (PointerSource::GetDown()) {
        // The press only records the reference point, so the first held frame measures from there
        // and not from where the last drag ended.
        _pointTouchOld = Vector3(pointer, 0);
    } else if (PointerSource::Held()) {
        _deltaTouch = Vector3(pointer, 0) - _pointTouchOld;
        _pointTouchOld = Vector3(pointer, 0);
    }
    const float dt = Time::deltaTime();
    Vector3 p = transform().position();
    // A 20 pixel delta at speed 1 and a 0.02 s frame moves x by 0.4. The clamp belongs to this
    // branch, so x is not limited before a first drag.
    if (_deltaTouch != Vector3(0.0f))
        p.x = Mathf::Clamp(p.x + _deltaTouch.x * _speedMoveHor * dt, _clampX.x, _clampX.y);
    p.z += _speedMoveVer * dt;
    // Rises until the threshold is passed, at most one step beyond it, and never lowers the
    // character.
    if (p.y <= _thresoldMoveUp) p.y += dt * _speedMoveUp;
    transform().SetPosition(p);
}

void PlayerBonusLevel::FixedUpdate() {
    if (!_isActive || !_ragdollControl) return;
    // With a 0.02 s step the force on each body is at most 20.
    _ragdollControl->AddForce(InsideUnitSphere() * Time::fixedDeltaTime() * kFlailForce);
}

void PlayerBonusLevel::OnTriggerEnter(Collider& other) {
    if (!_isActive) return;
    if (other.CompareTag(Tag::FinishEnteredTrigger)) {
        EndLevel();
        return;
    }
    if (!other.CompareTag(Tag::DoorBonus)) return;
    // The DoorBonus is looked up on the parent of the trigger that was hit, not on the trigger
    // itself.
    Transform* parent = other.transform().parent();
    DoorBonus* door = parent ? parent->gameObject().GetComponent<DoorBonus>() : nullptr;
    if (!door) return;
    door->Break();
    if (GamePlayController* game = GamePlayController::I()) game->CollectBonus(*door);
    if (SoundManager* sounds = SoundManager::I()) sounds->PlaySFX(TypeSound::SFX_CheckPoint_Bonus_Level);
}

void PlayerBonusLevel::EndLevel() {
    // Closing the gate first stops the steering and makes a second finish trigger do nothing.
    _isActive = false;
    if (GamePlayController* game = GamePlayController::I()) game->EndGame();
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}

}  // namespace rd
