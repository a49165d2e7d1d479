/*
 * OnEnable schedules the measurement, OnEnableDelay stores the offset and raises `_isActive`, and
 * LateUpdate follows only while that flag is up. Disabling lowers it, so a stale offset is not
 * used during the next delay.
 */
#include "camera/FollowTransformY.h"

#include "platform/core/Transform.h"

namespace rd {

void FollowTransformY::OnEnable() {
    Invoke(&FollowTransformY::OnEnableDelay, kDelay);
}

void FollowTransformY::OnDisable() {
    _isActive = false;
    // A quick disable/enable must not leave two measurements pending.
    CancelInvoke(&FollowTransformY::OnEnableDelay);
}

void FollowTransformY::OnEnableDelay() {
    _isActive = true;
    if (Transform* target = _target.get()) _offset = target->position() - transform().position();
}

void FollowTransformY::LateUpdate() {
    Transform* target = _target.get();
    if (!_isActive || !target) return;
    Vector3 p = transform().position();
    // Measured with the target at y 10 and this object at y 7, the offset is 3; when the target
    // moves to y 12, this object goes to y 9.
    transform().SetPosition({p.x, target->position().y - _offset.y, p.z});
}

}  // namespace rd
