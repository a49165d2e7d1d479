#pragma once
// Switches a character model between animated (every body kinematic and carried by the rig's
// transforms, colliders off, animator on) and ragdoll (free bodies on joints, colliders on,
// animator off), and applies pushes, speed changes and gravity to all bodies at once.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class Animator;
class Collider;
class Rigidbody;
class Transform;

class RagdollControl : public Behaviour {
public:
    bool _isUseAnim = true;
    uint32_t _layerCheck = 0;  ///< layer mask of the ground for steering
    Ref<Transform> _rootIK;
    std::vector<Ref<Rigidbody>>
        _rigidbodys;  ///< every body under the model, inactive ones too, hierarchy order
    std::vector<Ref<Collider>> _colliders;
    std::vector<Vector3> _originPoses;  ///< local position of each body at creation
    Ref<Rigidbody> _rootRid;
    Ref<Animator> _myAnim;

    Transform* RootIK() const;
    Rigidbody* RootRigidbody() const;

    /// Gathers the bodies and colliders, records the poses, starts animated.
    void Awake() override;

    /// A continuous force on every body for the next physics step (N; mass-dependent).
    void AddForce(const Vector3& force);
    void SetVelocity(const Vector3& vel);
    void DivideVelocity(float val);
    /// Steers the root's horizontal velocity toward `vel` by `lerp` (clamped to 0..1); a slow
    /// root (v.y >= -1) steers only with ground within 1 unit below on `_layerCheck`.
    void SetVelocityRoot(const Vector3& vel, float lerp);
    void DivideAngularVelocityRoot(float val);
    void SetActiveRagdoll(bool b);
    void SetGravity(bool b);
    void ResetPos();
    void EnableRagdoll() { SetActiveRagdoll(true); }
    void EnableGravity() { SetGravity(true); }
    void DisableGravity() { SetGravity(false); }
};

}  // namespace rd
