#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody` (or to a
// fixed point of the world when none) at `anchor`. It is created once both bodies are in the
// physics world and removed before either leaves it. On first creation the connected anchor
// and the joint frame are recorded in the connected body's local space, so later re-creation
// (a body's colliders changed) keeps the same rest pose. Bodies joined this way never collide
// with each other unless enableCollision is set. A joint whose connected body was destroyed
// stays idle until it is given another.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace rd {

class Rigidbody;
class PhysicsWorld;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    /// Joint position in this object's local space (scaled with the transform).
    const Vector3& anchor() const { return m_anchor; }
    void SetAnchor(const Vector3& p);
    /// Main axis in this object's local space: the twist axis, or the hinge axis.
    const Vector3& axis() const { return m_axis; }
    void SetAxis(const Vector3& a);
    /// When true the connected anchor is taken from `anchor` at creation.
    bool autoConfigureConnectedAnchor() const { return m_autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool value);
    /// Anchor in the connected body's local space (world space without a connected body).
    const Vector3& connectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(const Vector3& p);
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool value);

    /// Whether the Bullet constraint currently exists.
    bool isCreated() const { return m_constraint != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Frame rotation in this object's local space; its x (cone-twist) or z (hinge) is the axis.
    virtual Quaternion LocalFrame() const = 0;
    /// Makes the constraint from frames in each body's centre-of-mass space.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody* b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    /// Pushes limit settings to a created constraint.
    virtual void ApplyLimits() {}
    /// Recreates the constraint at the next step (after a frame setting changed).
    void MarkDirty();

    btTypedConstraint* constraint() const { return m_constraint.get(); }

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> m_connectedBody;
    Vector3 m_anchor{0.0f};
    Vector3 m_axis{1.0f, 0.0f, 0.0f};
    bool m_autoConfigure = true;
    Vector3 m_connectedAnchor{0.0f};
    bool m_enableCollision = false;

    // World state, kept by PhysicsWorld.
    bool m_registered = false;
    bool m_configured = false;
    Quaternion m_connectedFrame{1, 0, 0, 0};  ///< frame rotation in the connected body's local space
    std::unique_ptr<btTypedConstraint> m_constraint;
    Rigidbody* m_bodyA = nullptr;
    Rigidbody* m_bodyB = nullptr;
    uint32_t m_revisionA = 0, m_revisionB = 0;
    /// The body on this object, found once rather than at every sync; looked up again once it
    /// is gone or going.
    Ref<Rigidbody> m_ownBody;
    Rigidbody* OwnBody();
};

}  // namespace rd
