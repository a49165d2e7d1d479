#pragma once
// A one-axis hinge, as for elbows and knees, on Bullet's hinge constraint. Angles in degrees.
#include "platform/physics/Joint.h"

namespace rd {

struct JointLimits {
    float min = 0;  ///< degrees
    float max = 0;  ///< degrees
};

class HingeJoint : public Joint {
public:
    bool useLimits() const { return m_useLimits; }
    void SetUseLimits(bool value);
    const JointLimits& limits() const { return m_limits; }
    void SetLimits(const JointLimits& limits);
    /// Current angle about the axis (degrees), 0 at creation; 0 while not created.
    float angle() const;

protected:
    Quaternion LocalFrame() const override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody* b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    void ApplyLimits() override;

private:
    bool m_useLimits = false;
    JointLimits m_limits;
};

}  // namespace rd
