// The joint kinds on their Bullet constraints.
#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

namespace rd {
namespace {

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

// Rotation whose x column is `x` and whose y column is `y` made orthogonal to it.
Quaternion FrameFromAxes(Vector3 x, Vector3 y) {
    x = glm::normalize(x);
    y = y - x * glm::dot(x, y);
    if (glm::length(y) < 1e-4f) {
        y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
        y = y - x * glm::dot(x, y);
    }
    y = glm::normalize(y);
    Vector3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace

// CharacterJoint ------------------------------------------------------------------------------

void CharacterJoint::SetSwingAxis(const Vector3& a) {
    if (glm::length(a) < 1e-6f) return;
    m_swingAxis = glm::normalize(a);
    MarkDirty();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    m_lowTwist = std::clamp(std::min(low, high), -180.0f, 180.0f);
    m_highTwist = std::clamp(std::max(low, high), -180.0f, 180.0f);
    // The twist centre shifts the frame, so the constraint is made anew.
    MarkDirty();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
    m_swing1 = std::clamp(degrees, 0.0f, 180.0f);
    ApplyLimits();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
    m_swing2 = std::clamp(degrees, 0.0f, 180.0f);
    ApplyLimits();
}

Quaternion CharacterJoint::LocalFrame() const {
    // Bullet's cone-twist limit is symmetric: turn the frame to the middle of the twist range.
    float mid = 0.5f * (m_lowTwist + m_highTwist) * kDeg2Rad;
    return FrameFromAxes(axis(), m_swingAxis) * glm::angleAxis(mid, Vector3(1, 0, 0));
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody* b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) {
    // The twist centre is in frame A only, so frame B is turned back by the same amount to keep
    // the created pose at rest.
    float mid = 0.5f * (m_lowTwist + m_highTwist) * kDeg2Rad;
    btTransform fb = frameB * btTransform(btQuaternion(btVector3(1, 0, 0), -mid), btVector3(0, 0, 0));
    return std::make_unique<btConeTwistConstraint>(a, *b, frameA, fb);
}

void CharacterJoint::ApplyLimits() {
    auto* c = static_cast<btConeTwistConstraint*>(constraint());
    if (!c) return;
    // Bullet's span 1 turns about the frame's z and span 2 about its y (the swing axis).
    float twist = 0.5f * (m_highTwist - m_lowTwist);
    c->setLimit(std::max(m_swing2, 1.0f) * kDeg2Rad, std::max(m_swing1, 1.0f) * kDeg2Rad,
                std::max(twist, 1.0f) * kDeg2Rad, 0.9f, 0.3f, 1.0f);
}

// HingeJoint ----------------------------------------------------------------------------------

void HingeJoint::SetUseLimits(bool value) {
    m_useLimits = value;
    ApplyLimits();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    m_limits.min = std::clamp(std::min(limits.min, limits.max), -180.0f, 180.0f);
    m_limits.max = std::clamp(std::max(limits.min, limits.max), -180.0f, 180.0f);
    ApplyLimits();
}

float HingeJoint::angle() const {
    auto* c = static_cast<btHingeConstraint*>(constraint());
    return c ? float(c->getHingeAngle()) / kDeg2Rad : 0.0f;
}

Quaternion HingeJoint::LocalFrame() const {
    // Bullet hinges about the frame's z axis.
    Vector3 z = axis();
    Vector3 helper = std::abs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    Vector3 x = glm::normalize(glm::cross(helper, z));
    Vector3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody* b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) {
    return std::make_unique<btHingeConstraint>(a, *b, frameA, frameB, false);
}

void HingeJoint::ApplyLimits() {
    auto* c = static_cast<btHingeConstraint*>(constraint());
    if (!c) return;
    if (m_useLimits)
        c->setLimit(m_limits.min * kDeg2Rad, m_limits.max * kDeg2Rad, 0.9f, 0.3f, 1.0f);
    else
        c->setLimit(1, -1);  // lower > upper: free
}

}  // namespace rd
