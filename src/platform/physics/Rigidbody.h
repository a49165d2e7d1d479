#pragma once
// A rigid body on Bullet. Its colliders (on its object and on children without a body of their
// own) form one compound shape; the centre of mass is their volume-weighted centre. Dynamic
// bodies write their pose to the transform after each fixed step; kinematic bodies follow the
// transform (a changed transform is a teleport; MovePosition sweeps with velocity). Forces
// added before or during FixedUpdate act over the next fixed step.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;

namespace rd {

class Collider;
class PhysicsWorld;
struct ColliderShape;

struct RigidbodyDef {
    float mass = 1.0f;          ///< kg, > 0
    float drag = 0.0f;          ///< linear damping, 1/s: speed falls by about e^-drag per second
    float angularDrag = 0.05f;  ///< angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    bool sleepingAllowed = true;
    float sleepLinearThreshold = 0.2f;   ///< m/s below which the body may fall asleep
    float sleepAngularThreshold = 0.2f;  ///< rad/s below which the body may fall asleep
};

class Rigidbody : public Component {
public:
    explicit Rigidbody(const RigidbodyDef& def = {});
    ~Rigidbody() override;

    float mass() const { return m_def.mass; }
    void SetMass(float kg);
    float drag() const { return m_def.drag; }
    void SetDrag(float value);
    float angularDrag() const { return m_def.angularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return m_def.useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return m_def.isKinematic; }
    /// Switching keeps the pose; a body made dynamic starts at rest.
    void SetIsKinematic(bool value);
    uint32_t constraints() const { return m_def.constraints; }
    void SetConstraints(uint32_t flags);
    CollisionDetectionMode collisionDetectionMode() const { return m_def.collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    bool sleepingAllowed() const { return m_def.sleepingAllowed; }
    void SetSleepingAllowed(bool value);

    /// World-space linear velocity of the centre of mass (m/s).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// World-space angular velocity (rad/s).
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    /// Velocity of a world point moving with the body (m/s).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// Pose of the body's transform origin as the simulation has it.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports body and transform.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    /// Kinematic: moves there over the next fixed step, pushing what it meets. Dynamic: a teleport
    /// before the next step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    /// Centre of mass in the transform's frame, and in world space.
    Vector3 centerOfMass() const;
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    const RigidbodyDef& def() const { return m_def; }
    void CopySettingsTo(Component& other) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;

    void ApplyDef();  ///< pushes damping, factors, sleeping, CCD and mass to Bullet
    void ApplyMass();
    void ApplyCcd();
    void RebuildShape();

    RigidbodyDef m_def;
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btRigidBody> m_body;
    std::vector<std::unique_ptr<ColliderShape>> m_childShapes;
    std::vector<Collider*> m_members;  ///< compound child i came from m_members[i] (null once gone)
    Vector3 m_com{0.0f};               ///< centre of mass in the transform's frame (unscaled)
    Vector3 m_localInertia{1.0f};      ///< per kg
    float m_minExtent = 0.5f;          ///< smallest half extent of the compound, for CCD
    /// One collider posed at the centre of mass: the body collides with that shape itself, which
    /// spares Bullet the compound algorithms (and their allocations whenever a pair appears).
    bool m_plain = false;

    // World state, kept by PhysicsWorld.
    bool m_inWorld = false;
    bool m_shapeDirty = true;
    uint32_t m_frameRevision = 0;  ///< bumped when the centre of mass moves (joints re-anchor)
    uint32_t m_seenVersion = ~0u;
    Vector3 m_seenScale{0.0f};
    int m_seenLayer = -1;
    int m_depth = 0;
    size_t m_worldIndex = 0;

    // Pending input for the next fixed step.
    Vector3 m_force{0.0f}, m_torque{0.0f};
    Vector3 m_deltaV{0.0f}, m_deltaW{0.0f};
    bool m_hasMove = false, m_hasMoveRotation = false;
    Vector3 m_movePosition{0.0f};
    Quaternion m_moveRotation{1, 0, 0, 0};
    Vector3 m_moveStartPosition{0.0f};
    Quaternion m_moveStartRotation{1, 0, 0, 0};

    // Velocities before the current substep, for contact relative velocities.
    Vector3 m_preLinear{0.0f}, m_preAngular{0.0f}, m_preCom{0.0f};
};

}  // namespace rd
