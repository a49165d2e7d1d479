#pragma once
// One breakable bone of the ragdoll. On a collision: the bouncer rule, then the break rule
// (the gate state lives on the PlayerController, shared by all bones). A trigger tagged
// "FinalPlane" ends the level.
#include <vector>

#include "base/GameTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace rd {

class SkinnedMeshRenderer;
class Rigidbody;

class PlayerBone : public Behaviour {
public:
    ::rd::TypeBone _typeBone = ::rd::TypeBone::Skull;
    /// The skin pieces that show this bone's break; the first is the camera and effect target.
    /// May be empty (no skin).
    std::vector<Ref<SkinnedMeshRenderer>> _renders;
    Ref<Rigidbody> _rigidbody;

    ::rd::TypeBone TypeBone() const { return _typeBone; }

    /// Seconds of game time a bouncer waits before it pushes again.
    static constexpr float kBouncerSpacing = 1.5f;
    /// Seconds after the fall starts before anything breaks.
    static constexpr float kBreakDelay = 1.5f;
    /// |vertical velocity| a bone needs to break, units per second.
    static constexpr float kBreakSpeed = 4.5f;
    /// Upward force per unit of root speed of a bouncer push (N·s/m).
    static constexpr float kBouncerForce = 200.0f;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    /// Blend shapes to v and "_Fill" to v / 100 as v goes 0 → 100 over `time` after `delay`.
    void Break(float time, float delay);
    void UnBreak();
    /// The first skin piece's transform; the bone itself while it has no skin.
    Transform& GetTarget() const;

private:
    void Show(float v);
    Tween m_tween;
};

}  // namespace rd
