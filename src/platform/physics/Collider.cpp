/*
 * Ties a collider component to the physics world and passes its setting changes on. Enabling adds
 * it to PhysicsWorld, while disabling or destroying removes it. A collider has either its own
 * collision object or a place in its owner body's compound, so setters and bounds() handle both
 * cases. Shape changes only raise dirty flags here.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rd {

Collider::Collider() = default;

Collider::~Collider() {
    if (m_registered)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (Engine* e = Engine::I()) e->GetModule<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    OnDisable();
}

// The owner is flagged too, since its compound contains this shape.
void Collider::MarkShapeDirty() {
    m_shapeDirty = true;
    if (m_owner) m_owner->m_shapeDirty = true;
    if (m_registered)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->MarkStructureDirty();
}

void Collider::SetIsTrigger(bool value) {
    if (m_isTrigger == value) return;
    m_isTrigger = value;
    MarkShapeDirty();
}

void Collider::SetFriction(float value) {
    m_friction = value < 0 ? 0 : value;
    if (m_object) m_object->setFriction(m_friction);
    // Inside a compound there is no object of its own to update, and the body takes its first
    // collider's value, so the owner is marked for rebuilding.
    if (m_owner) MarkShapeDirty();
}

void Collider::SetBounciness(float value) {
    m_bounciness = value < 0 ? 0 : (value > 1 ? 1 : value);
    if (m_object) m_object->setRestitution(m_bounciness);
    if (m_owner) MarkShapeDirty();
}

Bounds Collider::bounds() const {
    btVector3 mn, mx;
    if (m_object) {
        m_object->getCollisionShape()->getAabb(m_object->getWorldTransform(), mn, mx);
    } else if (m_owner && m_childIndex >= 0 && m_childIndex < m_owner->m_compound->getNumChildShapes()) {
        // A child's transform is relative to the body, so the body's pose is applied first to
        // place it in the world.
        const btCompoundShape& compound = *m_owner->m_compound;
        btTransform pose = m_owner->m_body->getWorldTransform() * compound.getChildTransform(m_childIndex);
        compound.getChildShape(m_childIndex)->getAabb(pose, mn, mx);
    } else {
        return {};
    }
    Bounds b;
    // Corners (0, 0, 0) and (2, 4, 2) give centre (1, 2, 1) and half-sizes (1, 2, 1).
    b.center = FromBt((mn + mx) * 0.5);
    b.extents = FromBt((mx - mn) * 0.5);
    return b;
}

void Collider::CopySettingsTo(Component& other) const {
    auto* o = dynamic_cast<Collider*>(&other);
    if (!o) return;
    // Going through the setters lets the target update its live object or mark itself dirty.
    o->SetIsTrigger(m_isTrigger);
    o->SetFriction(m_friction);
    o->SetBounciness(m_bounciness);
}

}  // namespace rd
