/*
 * Backs a game object's rigid body with a Bullet body whose shape is assembled from its colliders.
 * Settings are kept in m_def and pushed to Bullet by ApplyDef, ApplyMass and ApplyCcd, so they can
 * be applied again whenever the body changes. RebuildShape derives the centre of mass, the inertia
 * per kilogram and the smallest half extent that those functions use. Bullet places a body by its
 * centre of mass, so a pose is multiplied by Offset(m_com) on the way in and by Offset(-m_com) on
 * the way out. Forces and move targets are only recorded here, as input for the next fixed step.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace rd {
namespace {

// Keeps a dynamic body's mass above zero: Bullet treats zero as immovable, and AddForce divides by
// the mass.
constexpr float kMinMass = 1e-6f;  // kg

// Multiplied on the right of a pose, this shifts its origin along the body's own axes: an
// unrotated pose at (5, 0, 0) with offset (0, 1, 0) lands at (5, 1, 0).
btTransform Offset(const Vector3& v) {
    return btTransform(btQuaternion::getIdentity(), ToBt(v));
}

// Per-second damping as Bullet's per-second velocity loss fraction.
btScalar Damping(float perSecond) {
    // Bullet scales velocity by (1 - damping)^dt, so 1 - e^-d leaves a factor of e^(-d dt). A drag
    // of 1 gives about 0.632, which leaves about 37% of the speed after one second. Negative drag
    // counts as none.
    return btScalar(1.0 - std::exp(-double(std::max(perSecond, 0.0f))));
}

}  // namespace

Rigidbody::Rigidbody(const RigidbodyDef& def) : m_def(def) {
    m_def.mass = std::max(m_def.mass, kMinMass);
    // The body holds a plain pointer to its shape, so the compound is created first; as the
    // earlier member it is also destroyed after the body.
    m_compound = std::make_unique<btCompoundShape>(false, 0);
    // There is no motion state, so Bullet never fetches or stores poses by itself; they are set
    // explicitly with setWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(m_def.isKinematic ? 0 : m_def.mass, nullptr,
                                                  m_compound.get(), ToBt(m_localInertia * m_def.mass));
    m_body = std::make_unique<btRigidBody>(info);
    m_body->setUserPointer(this);
    m_body->setUserIndex(kUserBody);
    ApplyDef();
}

Rigidbody::~Rigidbody() {
    // The body has to leave the world before m_body is freed, as the world would otherwise keep a
    // dangling pointer.
    if (m_inWorld)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (Engine* e = Engine::I()) e->GetModule<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

// ---------------------------------------------------------------------------------------------
// Settings

void Rigidbody::ApplyDef() {
    btRigidBody& b = *m_body;
    // Both bits are cleared so a switch in either direction leaves no stale flag. ApplyMass comes
    // after, because setMassProps sets the static bit again for a zero mass.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (m_def.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    ApplyMass();
    b.setDamping(Damping(m_def.drag), Damping(m_def.angularDrag));
    const uint32_t c = m_def.constraints;
    // Each frozen axis gets factor 0, so FreezePositionY alone gives (1, 0, 1).
    b.setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    b.setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // The factors only filter later impulses. Speed already held along a newly frozen axis has to
    // be removed here, or the body would keep drifting along it.
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    // Without this flag Bullet replaces a body's gravity with the world's when the body is added,
    // and the zero set below would be lost.
    int bodyFlags = b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!m_def.useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    b.setFlags(bodyFlags);
    PhysicsWorld* w = PhysicsWorld::Find();
    Vector3 g = w ? w->gravity() : PhysicsSettings{}.gravity;
    b.setGravity(m_def.useGravity && !m_def.isKinematic ? ToBt(g) : btVector3(0, 0, 0));
    b.setSleepingThresholds(m_def.sleepLinearThreshold, m_def.sleepAngularThreshold);
    // The disabled state is lifted only if it was set before, so changing an unrelated setting
    // does not wake a sleeping body. The forced call is needed because setActivationState refuses
    // to leave DISABLE_DEACTIVATION.
    if (m_def.isKinematic || !m_def.sleepingAllowed)
        b.forceActivationState(DISABLE_DEACTIVATION);
    else if (b.getActivationState() == DISABLE_DEACTIVATION)
        b.forceActivationState(ACTIVE_TAG);
    ApplyCcd();
}

void Rigidbody::ApplyMass() {
    if (m_def.isKinematic) {
        // Zero mass becomes zero inverse mass, so contacts cannot push the body. m_def.mass keeps
        // its value for a later switch back to dynamic.
        m_body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        m_body->setMassProps(m_def.mass, ToBt(m_localInertia * m_def.mass));
        // setMassProps marks a massive body non-static; keep the kinematic bit as set.
    }
    // Refreshes the world-space inverse inertia, which AddTorque reads.
    m_body->updateInertiaTensor();
}

void Rigidbody::ApplyCcd() {
    if (m_def.collisionDetectionMode == CollisionDetectionMode::Continuous && !m_def.isKinematic) {
        // CCD once a substep moves the body more than its smallest half extent.
        m_body->setCcdMotionThreshold(m_minExtent);
        // At 0.9 of the smallest half extent the swept sphere stays within the thinnest part: 0.5
        // gives 0.45.
        m_body->setCcdSweptSphereRadius(m_minExtent * 0.9f);
    } else {
        // A zero threshold turns Bullet's swept test off for this body.
        m_body->setCcdMotionThreshold(0);
        m_body->setCcdSweptSphereRadius(0);
    }
}

void Rigidbody::SetMass(float kg) {
    m_def.mass = std::max(kg, kMinMass);
    ApplyMass();
}

void Rigidbody::SetDrag(float value) {
    m_def.drag = std::max(value, 0.0f);
    m_body->setDamping(Damping(m_def.drag), Damping(m_def.angularDrag));
}

void Rigidbody::SetAngularDrag(float value) {
    m_def.angularDrag = std::max(value, 0.0f);
    m_body->setDamping(Damping(m_def.drag), Damping(m_def.angularDrag));
}

void Rigidbody::SetUseGravity(bool value) {
    if (m_def.useGravity == value) return;
    m_def.useGravity = value;
    ApplyDef();
    // A body that fell asleep without gravity would otherwise stay hanging where it is.
    if (value && m_inWorld && !m_def.isKinematic) m_body->activate(true);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (m_def.isKinematic == value) return;
    m_def.isKinematic = value;
    // The transform holds the current pose either way (written back, or followed).
    Transform& t = transform();
    btTransform pose = ToBt(t.position(), t.rotation()) * Offset(m_com);
    m_body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between this pose and the
    // current one, so a stale value would look like motion.
    m_body->setInterpolationWorldTransform(pose);
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    m_body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    m_body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    // A move requested under the old mode must not be carried out under the new one.
    m_hasMove = m_hasMoveRotation = false;
    // Bullet picks a body's default collision group and its list of moving bodies at the time it
    // is added, so a body in the world has to be added again.
    if (PhysicsWorld* w = m_inWorld ? PhysicsWorld::Find() : nullptr)
        w->ReAddBody(*this);
    else
        ApplyDef();
    m_seenVersion = t.version();
}

void Rigidbody::SetConstraints(uint32_t flags) {
    m_def.constraints = flags & FreezeAll;
    ApplyDef();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    m_def.collisionDetectionMode = mode;
    ApplyCcd();
}

void Rigidbody::SetSleepingAllowed(bool value) {
    m_def.sleepingAllowed = value;
    ApplyDef();
}

void Rigidbody::CopySettingsTo(Component& other) const {
    auto* o = dynamic_cast<Rigidbody*>(&other);
    if (!o) return;
    // The setters clamp each value and push it to the other Bullet body, which copying m_def alone
    // would not do.
    o->SetMass(m_def.mass);
    o->SetDrag(m_def.drag);
    o->SetAngularDrag(m_def.angularDrag);
    o->SetUseGravity(m_def.useGravity);
    o->SetIsKinematic(m_def.isKinematic);
    o->SetConstraints(m_def.constraints);
    o->SetCollisionDetectionMode(m_def.collisionDetectionMode);
    o->SetSleepingAllowed(m_def.sleepingAllowed);
}

// ---------------------------------------------------------------------------------------------
// State

Vector3 Rigidbody::velocity() const {
    return FromBt(m_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // The factor removes frozen axes: (3, 4, 0) under FreezePositionY is stored as (3, 0, 0).
    m_body->setLinearVelocity(ToBt(v) * m_body->getLinearFactor());
    // Setting zero velocity does not wake a sleeping body.
    if (v != Vector3(0.0f) && !m_def.isKinematic) m_body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(m_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    m_body->setAngularVelocity(ToBt(w) * m_body->getAngularFactor());
    if (w != Vector3(0.0f) && !m_def.isKinematic) m_body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Bullet expects the offset from the centre of mass in world axes and returns v + w x r. With
    // v zero, w (0, 2, 0) and r (1, 0, 0) the result is (0, 0, -2).
    return FromBt(m_body->getVelocityInLocalPoint(ToBt(worldPoint) - m_body->getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    return FromBt((m_body->getCenterOfMassTransform() * Offset(-m_com)).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    return FromBt(m_body->getOrientation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    Transform& t = transform();
    // The transform is written first and then read back for the pose, so both agree. Velocity is
    // left as it was.
    t.SetPosition(p);
    btTransform pose = ToBt(t.position(), t.rotation()) * Offset(m_com);
    m_body->setWorldTransform(pose);
    m_body->setInterpolationWorldTransform(pose);
    if (!m_def.isKinematic) m_body->activate(true);
}

void Rigidbody::SetRotation(const Quaternion& q) {
    Transform& t = transform();
    // The turn is about the transform's origin, not the centre of mass: with m_com (0, 1, 0) and
    // the object at the origin, 90 degrees about z carries the centre of mass to (-1, 0, 0).
    t.SetRotation(q);
    btTransform pose = ToBt(t.position(), t.rotation()) * Offset(m_com);
    m_body->setWorldTransform(pose);
    m_body->setInterpolationWorldTransform(pose);
    if (!m_def.isKinematic) m_body->activate(true);
}

void Rigidbody::MovePosition(const Vector3& p) {
    m_hasMove = true;
    m_movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    m_hasMoveRotation = true;
    // Only a unit quaternion is a pure rotation; glm turns a zero one into the identity.
    m_moveRotation = glm::normalize(q);
}

Vector3 Rigidbody::centerOfMass() const {
    return m_com;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return FromBt(m_body->getCenterOfMassPosition());
}

// Input is summed either as force over the step or as an immediate velocity change. On a 2 kg body
// an acceleration of 10 adds 20 N, while an impulse of 10 adds 5 m/s. The mass at the time of the
// call counts; a later SetMass does not rescale what is pending.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_def.isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            m_force += force;
            break;
        case ForceMode::Acceleration:
            m_force += force * m_def.mass;
            break;
        case ForceMode::Impulse:
            m_deltaV += force / m_def.mass;
            break;
        case ForceMode::VelocityChange:
            m_deltaV += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_def.isKinematic) return;
    const btMatrix3x3& invInertia = m_body->getInvInertiaTensorWorld();
    switch (mode) {
        case ForceMode::Force:
            m_torque += torque;
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse gives the world inertia itself, turning angular acceleration
            // into torque. The inverse exists because RebuildShape keeps inertia above zero on
            // each axis.
            m_torque += FromBt(invInertia.inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse:
            m_deltaW += FromBt(invInertia * ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            m_deltaW += torque;
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The torque is lever arm times force: (0, 0, 10) applied 1 m along x gives (0, -10, 0). Both
    // calls use the same mode, so for VelocityChange this product is taken directly as a change in
    // angular velocity.
    AddTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::Sleep() {
    // These bodies are held in DISABLE_DEACTIVATION, which the forced state below would override.
    if (m_def.isKinematic || !m_def.sleepingAllowed) return;
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    m_body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!m_def.isKinematic) m_body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return m_body->getActivationState() == ISLAND_SLEEPING;
}

// ---------------------------------------------------------------------------------------------
// Compound

void Rigidbody::RebuildShape() {
    // The compound points to shapes owned by m_childShapes, so its children go before those are
    // freed.
    while (m_compound->getNumChildShapes() > 0)
        m_compound->removeChildShapeByIndex(m_compound->getNumChildShapes() - 1);
    m_childShapes.clear();

    Transform& t = transform();
    const Vector3 basePos = t.position();
    const Quaternion invRot = glm::inverse(t.rotation());
    // Scratch kept between rebuilds: a rig's shapes are rebuilt during play.
    thread_local std::vector<btTransform> locals;
    if (locals.capacity() < 8) locals.reserve(8);
    locals.clear();
    // Removed colliders leave null entries. Dropping them first lets the loop below use one index
    // for member, child shape and compound child.
    m_members.erase(std::remove(m_members.begin(), m_members.end(), nullptr), m_members.end());
    float totalVolume = 0;
    btVector3 com(0, 0, 0);
    for (size_t i = 0; i < m_members.size(); ++i) {
        Collider& c = *m_members[i];
        Transform& ct = c.transform();
        std::unique_ptr<ColliderShape> cs = c.CreateShape(ct.lossyScale(), true);
        if (!cs || !cs->shape) {
            // Keeps child indices aligned with m_members.
            cs = std::make_unique<ColliderShape>();
            cs->shape = std::make_unique<btCompoundShape>(false, 0);
        }
        btTransform local = ToBt(invRot * (ct.position() - basePos), invRot * ct.rotation()) * cs->offset;
        locals.push_back(local);
        // Sums origins weighted by volume: volumes 1 at x = 0 and 3 at x = 4 put the centre at 12
        // / 4 = 3.
        com += local.getOrigin() * cs->volume;
        totalVolume += cs->volume;
        c.m_childIndex = int(i);
        m_childShapes.push_back(std::move(cs));
    }
    if (totalVolume > 0) {
        com /= totalVolume;
    } else if (!locals.empty()) {
        // Without any volume to weigh by, the centre is the plain average of the child origins.
        com.setZero();
        for (const btTransform& l : locals) com += l.getOrigin();
        com /= btScalar(locals.size());
    }
    m_com = FromBt(com);

    btVector3 inertia(0, 0, 0);
    float minExtent = 1e30f;
    for (size_t i = 0; i < locals.size(); ++i) {
        btTransform child = locals[i];
        // Children are stored relative to the centre of mass, since that is the origin of a Bullet
        // body.
        child.setOrigin(child.getOrigin() - com);
        btCollisionShape& shape = *m_childShapes[i]->shape;
        m_compound->addChildShape(child, &shape);
        // Each child gets its part of a total of 1 kg, so the sum is inertia per kilogram and a
        // mass change needs no rebuild.
        const float share =
            totalVolume > 0 ? m_childShapes[i]->volume / totalVolume : 1.0f / float(locals.size());
        btVector3 local(0, 0, 0);
        if (share > 0) shape.calculateLocalInertia(share, local);
        const btMatrix3x3& r = child.getBasis();
        const btVector3 d = child.getOrigin();
        // Adds the diagonal of the child's rotated inertia and the parallel axis term. A share of
        // 0.25 at offset (2, 0, 0) adds 0 about x and 1 about y and z. Off-diagonal terms are
        // dropped, because Bullet stores only a diagonal.
        for (int a = 0; a < 3; ++a) {
            btScalar v =
                r[a][0] * r[a][0] * local[0] + r[a][1] * r[a][1] * local[1] + r[a][2] * r[a][2] * local[2];
            btScalar dd = d.length2() - d[a] * d[a];
            inertia[a] += v + share * dd;
        }
        btVector3 mn, mx;
        shape.getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 half = (mx - mn) * 0.5;
        // Empty placeholder shapes have no size and must not pull the minimum to zero.
        if (half.length2() > 0) minExtent = std::min(minExtent, float(half[half.minAxis()]));
    }
    // Adding children only grows the compound's box, so it is recomputed to forget the former
    // ones.
    m_compound->recalculateLocalAabb();
    const btCollisionShape* single = locals.size() == 1 ? m_childShapes[0]->shape.get() : nullptr;
    bool plain =
        single && !single->isCompound() && m_compound->getChildTransform(0).getOrigin().length2() < 1e-12;
    if (plain) {
        // A body's shape has no transform of its own, so a rotated child still needs the compound
        // to hold its rotation.
        const btMatrix3x3& basis = m_compound->getChildTransform(0).getBasis();
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                plain = plain && std::abs(float(basis[r][k]) - (r == k ? 1.0f : 0.0f)) < 1e-5f;
    }
    m_plain = plain;
    // The previous shape may be a child freed above, so the body must be repointed before Bullet
    // uses it again.
    m_body->setCollisionShape(plain ? m_compound->getChildShape(0) : m_compound.get());
    if (locals.empty() || inertia.length2() <= 0) inertia.setValue(1.0 / 6.0, 1.0 / 6.0, 1.0 / 6.0);
    // Bullet reads zero inertia as an axis that cannot turn, so each axis keeps a small minimum.
    for (int a = 0; a < 3; ++a) inertia[a] = std::max(inertia[a], btScalar(1e-6));
    m_localInertia = FromBt(inertia);
    // The start value survives if no child had a size, and then 0.5 is used. The lower bound keeps
    // the CCD threshold away from zero, which would disable it.
    m_minExtent = minExtent < 1e29f ? std::max(minExtent, 0.005f) : 0.5f;

    if (!m_members.empty()) {
        // A Bullet body has a single friction and restitution, so the first collider decides for
        // all.
        m_body->setFriction(m_members[0]->friction());
        m_body->setRestitution(m_members[0]->bounciness());
    }
    // The centre of mass may have moved, so the pose is derived again to keep the object itself in
    // place.
    btTransform pose = ToBt(basePos, t.rotation()) * Offset(m_com);
    m_body->setWorldTransform(pose);
    m_body->setInterpolationWorldTransform(pose);
    ApplyMass();
    ApplyCcd();
    ++m_frameRevision;
    m_shapeDirty = false;
}

}  // namespace rd
