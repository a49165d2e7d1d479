/*
 * Keeps a joint's settings and has the physics world rebuild its constraint when one changes.
 * Enabling registers the joint; disabling or destroying removes it. Setters that alter the
 * anchors, axis or connected body also clear m_configured before they call MarkDirty, which acts
 * only on a registered joint.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rd {

Joint::Joint() = default;

Joint::~Joint() {
    if (m_registered)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (Engine* e = Engine::I()) e->GetModule<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(*this);
}

void Joint::OnDestroy() {
    OnDisable();
}

void Joint::MarkDirty() {
    if (!m_registered) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) {
        // Re-registering drops the constraint; the next sync makes it anew.
        w->RemoveJoint(*this);
        w->AddJoint(*this);
    }
}

Rigidbody* Joint::OwnBody() {
    // Components are only ever appended, so while the one found stays it is still the first.
    Rigidbody* body = m_ownBody.get();
    if (body && !body->IsPendingDestroy()) return body;
    body = GetComponent<Rigidbody>();
    // A null result is stored too, so the lookup runs again on each call until a body is found.
    m_ownBody = body;
    return body;
}

Rigidbody* Joint::connectedBody() const {
    return m_connectedBody.get();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    m_connectedBody = body;
    m_configured = false;
    MarkDirty();
}

void Joint::SetAnchor(const Vector3& p) {
    m_anchor = p;
    m_configured = false;
    MarkDirty();
}

void Joint::SetAxis(const Vector3& a) {
    // Normalizing a near-zero vector would give NaN or noise, so the old axis stays.
    if (glm::length(a) < 1e-6f) return;
    m_axis = glm::normalize(a);
    m_configured = false;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    m_autoConfigure = value;
    m_configured = false;
    MarkDirty();
}

void Joint::SetConnectedAnchor(const Vector3& p) {
    m_connectedAnchor = p;
    // An explicit anchor turns automatic placement off, which would otherwise replace it.
    m_autoConfigure = false;
    m_configured = false;
    MarkDirty();
}

void Joint::SetEnableCollision(bool value) {
    m_enableCollision = value;
    // Leaves m_configured alone: the constraint is rebuilt but the recorded rest pose still holds.
    MarkDirty();
}

}  // namespace rd
