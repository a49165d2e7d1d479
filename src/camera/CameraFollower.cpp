/*
 * Moves the camera by an optional orbit around the target and an optional blend toward the follow
 * pose. `_isPhysicTarget` decides whether LateUpdate or FixedUpdate does the following, so the two
 * never both blend; the orbit runs in LateUpdate in either mode. WantedPosition serves the
 * per-frame blend and the jump in GotoPosFollow, and its keep flags rely on the position stored by
 * Start.
 */
#include "camera/CameraFollower.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace rd {
namespace {

// Normalised linear interpolation along the shorter way.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    // q and -q are the same rotation; flipping one when the dot product is negative avoids the
    // long way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                     a.z + (b.z - a.z) * t));
}

// p + (w - p) × t, landing exactly on w once t reaches 1.
Vector3 Toward(const Vector3& p, const Vector3& w, float t) {
    // Rounding can leave p + (w - p) slightly off w, hence the separate case.
    return t >= 1.0f ? w : p + (w - p) * t;
}

}  // namespace

void CameraFollower::Start() {
    _initOffset = _offset;
    Vector3 p = transform().position();
    _initPosX = p.x;
    _initPosY = p.y;
}

Vector3 CameraFollower::WantedPosition() const {
    Vector3 t = _target->position();
    return {_isKeepPosX ? _initPosX : t.x + _offset.x, _isKeepPosY ? _initPosY : t.y + _offset.y,
            t.z + _offset.z};
}

void CameraFollower::Look() {
    Transform& self = transform();
    Vector3 to = _target->position();
    // With the camera on top of the target there is no direction to look in, so the rotation stays
    // as it is.
    if (glm::length(to - self.position()) > 1e-5f) self.LookAt(to);
}

void CameraFollower::LateUpdate() {
    Transform* target = _target.get();
    if (!target) return;
    Transform& self = transform();
    float dt = Time::deltaTime();
    if (_isRotateAround) {
        // Orbit about the vertical axis through the target.
        Quaternion turn = glm::angleAxis(glm::radians(-dt * _speedRotateAround), Vector3(0, 1, 0));
        Vector3 pivot = target->position();
        // Position and rotation turn by the same angle, which keeps the target at the same place
        // in view. At speed 90 and a frame of 0.02 s the turn is -1.8 degrees.
        self.SetPositionAndRotation(pivot + turn * (self.position() - pivot), turn * self.rotation());
    }
    if (_isActiveFollow && !_isPhysicTarget) {
        // At speed 5 a frame of 0.02 s closes a tenth of the remaining gap; one of 0.3 s gives
        // 1.5, clamped to 1 so the camera can't overshoot.
        float t = Mathf::Clamp01(dt * _speedFollow);
        Vector3 p = self.position();
        self.SetPosition(Toward(p, WantedPosition(), t));
        self.SetRotation(Nlerp(self.rotation(), EulerDegrees(_wantedRotation), t));
        // Comes after the move so that it aims from the new position; it replaces the rotation
        // blended above.
        if (_isLookInTarget) Look();
    }
}

void CameraFollower::FixedUpdate() {
    Transform* target = _target.get();
    if (!target || !_isActiveFollow || !_isPhysicTarget) return;
    Transform& self = transform();
    Vector3 t = target->position();
    // With _isKeepPosX the physics mode drives x toward 0 (it never holds _initPosX).
    Vector3 wanted(_isKeepPosX ? 0.0f : t.x + _offset.x, t.y + _offset.y, t.z + _offset.z);
    float k = Mathf::Clamp01(Time::fixedDeltaTime() * _speedFollowPhysic);
    Vector3 p = self.position();
    self.SetPosition(Toward(p, wanted, k));
    if (_isLookInTarget) Look();
}

void CameraFollower::SetTarget(Transform* target, bool isPhysicTarget, bool isLookInTarget) {
    _target = target;
    _isPhysicTarget = isPhysicTarget;
    _isLookInTarget = isLookInTarget;
}

void CameraFollower::SetActiveFollow(bool b) {
    // Jumping first makes following start at the wanted pose instead of gliding in from wherever
    // the camera was.
    if (b) GotoPosFollow();
    _isActiveFollow = b;
}

void CameraFollower::GotoPosFollow() {
    if (!_target) return;
    transform().SetPosition(WantedPosition());
    transform().SetRotation(EulerDegrees(_wantedRotation));
    if (_isLookInTarget) Look();
}

void CameraFollower::MoveToPosCam(Transform& posCam, float time, std::function<void()> callBack) {
    // Following has to stop first, or its updates would pull the camera away from the path of the
    // tweens.
    _isActiveFollow = false;
    Tween move = Tweens::DOMove(transform(), posCam.position(), time);
    if (callBack) move.OnComplete(std::move(callBack));
    Tweens::DORotateQuaternion(transform(), posCam.rotation(), time);
}

}  // namespace rd
