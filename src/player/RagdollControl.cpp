#include "player/RagdollControl.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace rd {

void RagdollControl::Awake() {
    _rootRid = _rootIK ? _rootIK->gameObject().GetComponent<Rigidbody>() : nullptr;
    _myAnim = GetComponent<Animator>();
    _rigidbodys = GetComponentsInChildren<Rigidbody>(true);
    _colliders = GetComponentsInChildren<Collider>(true);
    _originPoses.clear();
    for (Rigidbody* body : _rigidbodys) _originPoses.push_back(body->transform().localPosition());
    SetActiveRagdoll(false);
}

void RagdollControl::AddForce(const Vector3& force) {
    for (Rigidbody* body : _rigidbodys) body->AddForce(force, ForceMode::Force);
}

void RagdollControl::SetVelocity(const Vector3& vel) {
    for (Rigidbody* body : _rigidbodys) body->SetVelocity(vel);
}

void RagdollControl::DivideVelocity(float val) {
    if (val == 0) return;  // would blow the bodies up
    for (Rigidbody* body : _rigidbodys) body->SetVelocity(body->velocity() / val);
}

void RagdollControl::SetVelocityRoot(const Vector3& vel, float lerp) {
    if (!_rootRid) return;
    Vector3 v = _rootRid->velocity();
    if (v.y >= -1.0f && !Physics::Raycast(_rootIK->position(), Vector3(0, -1, 0), 1.0f, _layerCheck)) return;
    float t = Mathf::Clamp01(lerp);
    _rootRid->SetVelocity(Vector3(v.x + (vel.x - v.x) * t, v.y, v.z + (vel.z - v.z) * t));
}

void RagdollControl::DivideAngularVelocityRoot(float val) {
    if (_rootRid && val != 0) _rootRid->SetAngularVelocity(_rootRid->angularVelocity() / val);
}

void RagdollControl::SetActiveRagdoll(bool b) {
    for (Rigidbody* body : _rigidbodys) {
        body->SetIsKinematic(!b);
        body->SetVelocity(Vector3(0.0f));
    }
    for (Collider* collider : _colliders) collider->SetEnabled(b);
    if (_isUseAnim && _myAnim) _myAnim->SetEnabled(!b);
    if (!b) ResetPos();
}

void RagdollControl::SetGravity(bool b) {
    for (Rigidbody* body : _rigidbodys) body->SetUseGravity(b);
}

void RagdollControl::ResetPos() {
    for (size_t i = 0; i < _rigidbodys.size() && i < _originPoses.size(); ++i)
        _rigidbodys[i]->transform().SetLocalPosition(_originPoses[i]);
}

}  // namespace rd
