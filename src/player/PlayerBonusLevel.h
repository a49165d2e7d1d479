#pragma once
// The bonus-level character: a flailing ragdoll whose frozen root travels along +z with this
// object while a pointer drag moves it sideways through arithmetic doors; the trigger tagged
// "FinishEnteredTrigger" wins the level at once. The object carries a kinematic body with a
// trigger box, so its own trigger entries reach it.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class RagdollControl;

class PlayerBonusLevel : public Behaviour {
public:
    float _speedMoveVer = 0;  ///< units per second along +z
    float _speedMoveHor = 0;  ///< world x per screen pixel of drag, per second
    float _speedMoveUp = 0;   ///< units per second while below the threshold
    float _thresoldMoveUp = 7.5f;
    Vector2 _clampX{-5.0f, 5.0f};
    Ref<RagdollControl> _ragdollControl;
    bool _isActive = false;
    Vector3 _pointTouchOld{0.0f};
    Vector3 _deltaTouch{0.0f};

    /// Newtons per unit of the random point per second of step: force = r × step × this.
    static constexpr float kFlailForce = 1000.0f;

    void Active();
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void EndLevel();
};

}  // namespace rd
