#pragma once
// Conversions between engine math and Bullet's. Internal to the physics library.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace rd {

// btCollisionObject::getUserIndex() tells what getUserPointer() points at.
constexpr int kUserCollider = 1;
constexpr int kUserBody = 2;

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(float(v.x()), float(v.y()), float(v.z()));
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace rd
