#pragma once
// A ball joint with a cone limit, as for necks, shoulders and hips, on Bullet's cone-twist
// constraint. `axis` is the twist axis, `swingAxis` the axis of swing 1; swing 2 turns about
// their cross product. Limits are in degrees; the twist range may be asymmetric.
#include "platform/physics/Joint.h"

namespace rd {

class CharacterJoint : public Joint {
public:
    const Vector3& swingAxis() const { return m_swingAxis; }
    void SetSwingAxis(const Vector3& a);
    float lowTwistLimit() const { return m_lowTwist; }
    float highTwistLimit() const { return m_highTwist; }
    /// Twist range about `axis`, degrees, low <= high, within -180..180.
    void SetTwistLimits(float low, float high);
    float swing1Limit() const { return m_swing1; }
    void SetSwing1Limit(float degrees);
    float swing2Limit() const { return m_swing2; }
    void SetSwing2Limit(float degrees);

protected:
    Quaternion LocalFrame() const override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody* b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    void ApplyLimits() override;

private:
    Vector3 m_swingAxis{0.0f, 1.0f, 0.0f};
    float m_lowTwist = -20.0f;
    float m_highTwist = 70.0f;
    float m_swing1 = 40.0f;
    float m_swing2 = 40.0f;
};

}  // namespace rd
