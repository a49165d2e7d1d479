/*
 * Switches a set of rigid bodies between a posed state and a physics ragdoll, and applies forces
 * and speeds to them. Awake gathers the bodies and records their local positions in the same
 * order, then starts in the posed state. SetActiveRagdoll makes the switch. The force and speed
 * methods act on all bodies, while the two Root methods touch only the body on _rootIK.
 */
#include "player/RagdollControl.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace rd {

Transform* RagdollControl::RootIK() const {
    return _rootIK.get();
}
Rigidbody* RagdollControl::RootRigidbody() const {
    return _rootRid.get();
}

void RagdollControl::Awake() {
    _rootRid = _rootIK ? _rootIK->gameObject().GetComponent<Rigidbody>() : nullptr;
    _myAnim = GetComponent<Animator>();
    std::vector<Rigidbody*> bodies = GetComponentsInChildren<Rigidbody>(true);
    std::vector<Collider*> colliders = GetComponentsInChildren<Collider>(true);
    _rigidbodys.assign(bodies.begin(), bodies.end());
    _colliders.assign(colliders.begin(), colliders.end());
    _originPoses.clear();
    // One entry per body at the same index; ResetPos pairs the two lists by position, so neither
    // may be reordered alone.
    for (Rigidbody* body : bodies) _originPoses.push_back(body->transform().localPosition());
    SetActiveRagdoll(false);
}

// Each body receives the full force, not a share of it, so the total grows with the number of
// bodies.
void RagdollControl::AddForce(const Vector3& force) {
    for (const Ref<Rigidbody>& body : _rigidbodys)
        if (body) body->AddForce(force, ForceMode::Force);
}

void RagdollControl::SetVelocity(const Vector3& vel) {
    for (const Ref<Rigidbody>& body : _rigidbodys)
        if (body) body->SetVelocity(vel);
}

void RagdollControl::DivideVelocity(float val) {
    if (val == 0) return;  // would blow the bodies up
    for (const Ref<Rigidbody>& body : _rigidbodys)
        if (body) body->SetVelocity(body->velocity() / val);
}

void RagdollControl::SetVelocityRoot(const Vector3& vel, float lerp) {
    if (!_rootRid) return;
    Vector3 v = _rootRid->velocity();
    // Steering needs a fall faster than 1 unit per second or a surface within 1 unit below. A body
    // rising at 3 in open air is left alone. _rootIK can be used here because _rootRid was taken
    // from it.
    if (v.y >= -1.0f && !Physics::Raycast(_rootIK->position(), Vector3(0, -1, 0), 1.0f, _layerCheck)) return;
    float t = Mathf::Clamp01(lerp);
    // Blends x and z toward the target and leaves y to gravity: from 2 toward 6 with a lerp of 0.5
    // gives 4.
    _rootRid->SetVelocity(Vector3(v.x + (vel.x - v.x) * t, v.y, v.z + (vel.z - v.z) * t));
}

void RagdollControl::DivideAngularVelocityRoot(float val) {
    if (_rootRid && val != 0) _rootRid->SetAngularVelocity(_rootRid->angularVelocity() / val);
}

void RagdollControl::SetActiveRagdoll(bool b) {
    for (const Ref<Rigidbody>& body : _rigidbodys) {
        if (!body) continue;
        // Kinematic bodies ignore forces and gravity, so the posed state holds. Speeds are cleared
        // in both directions, and a new fall starts from rest.
        body->SetIsKinematic(!b);
        body->SetVelocity(Vector3(0.0f));
    }
    for (const Ref<Collider>& collider : _colliders)
        if (collider) collider->SetEnabled(b);
    // The animator runs only while the ragdoll is off, or both would move the same bones.
    if (_isUseAnim && _myAnim) _myAnim->SetEnabled(!b);
    if (!b) ResetPos();
}

void RagdollControl::SetGravity(bool b) {
    for (const Ref<Rigidbody>& body : _rigidbodys)
        if (body) body->SetUseGravity(b);
}

// Restores local positions only; rotations stay as the ragdoll left them.
void RagdollControl::ResetPos() {
    for (size_t i = 0; i < _rigidbodys.size() && i < _originPoses.size(); ++i)
        if (_rigidbodys[i]) _rigidbodys[i]->transform().SetLocalPosition(_originPoses[i]);
}

}  // namespace rd
