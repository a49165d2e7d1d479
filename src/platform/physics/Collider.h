#pragma once
// Base of the 3D colliders. A collider under a Rigidbody (on the body's object or a child
// without a body of its own) becomes one child of that body's compound shape; any other
// collider, and every trigger, is a collision object of its own whose pose follows its
// transform (so a trigger under a moving body trails it by one fixed step). The scale of the
// shape is the transform's lossyScale.
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;

namespace rd {

class Rigidbody;
class PhysicsWorld;
struct ColliderShape;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter) and never pushes anything.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool value);
    /// Coulomb friction coefficient; a body uses its first collider's.
    float friction() const { return m_friction; }
    void SetFriction(float value);
    /// Restitution 0..1; a body uses its first collider's.
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float value);

    /// The body this collider moves with: the nearest Rigidbody on this object or above it,
    /// once both are in the physics world.
    Rigidbody* attachedRigidbody() const { return m_attached; }
    /// World-space box around the shape; empty while the collider is not in the world.
    Bounds bounds() const;

    void CopySettingsTo(Component& other) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Call when a setting that shapes the collider changed.
    void MarkShapeDirty();
    /// Builds the Bullet shape at this world scale. `convex`: the shape goes into a moving
    /// body's compound, where only convex shapes work.
    virtual std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale, bool convex) const = 0;
    /// Whether this collider may join its rigidbody's compound (solid colliders do).
    virtual bool JoinsCompound() const { return !m_isTrigger; }
    /// A standalone object that moves on its own each frame (a character controller).
    virtual bool IsSelfMoving() const { return false; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    bool m_isTrigger = false;
    float m_friction = 0.6f;
    float m_bounciness = 0.0f;

    // World state, kept by PhysicsWorld.
    bool m_registered = false;
    bool m_shapeDirty = false;
    Rigidbody* m_owner = nullptr;            ///< body whose compound holds this collider
    Rigidbody* m_attached = nullptr;         ///< nearest body above (owner, or the body a trigger rides on)
    int m_childIndex = -1;                   ///< index in the owner's compound
    std::unique_ptr<ColliderShape> m_shape;  ///< standalone shape
    std::unique_ptr<btCollisionObject> m_object;  ///< standalone object
    int m_objectKind = 0;                         ///< PhysicsWorld's kind of the standalone object
    uint32_t m_seenVersion = ~0u;
    Vector3 m_seenScale{0.0f};
    int m_seenLayer = -1;
};

}  // namespace rd
