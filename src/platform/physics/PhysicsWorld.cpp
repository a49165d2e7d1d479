/*
 * Runs a Bullet world as a FixedStep system and keeps it matched to the scene graph. Colliders
 * either join the compound shape of a Rigidbody above them or get a standalone Bullet object;
 * SyncTransforms settles that structure, then pushes poses, layers and joints. Step syncs, runs
 * the substeps while Gather collects touching pairs, writes poses back, predicts contacts of fast
 * bodies and finally dispatches enter callbacks. Raycasts sync first as well, so they see current
 * transforms. Changes are noticed by comparing the m_seen values with the live ones, and
 * m_structureDirty asks for a full regrouping.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/BlockPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleBoxAlgorithm.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace rd {
namespace {

void* BulletAllocate(size_t bytes) {
    return BlockPool::Shared().Allocate(bytes);
}
void BulletFree(void* p) {
    BlockPool::Shared().Free(p);
}

/// Bullet's pairs, broadphase nodes, shapes and solver arrays come and go during play: from the
/// pool they reuse freed blocks. Blocks Bullet made before keep going back to the C allocator.
void UsePoolForBullet() {
    // A function-local static runs its initialiser once per process, so a second world does not
    // install the hooks again.
    static const bool installed = [] {
        btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
        return true;
    }();
    (void)installed;
}

// Kinds of standalone collider objects.
constexpr int kStaticSolid = 1;
// These start at 1 because DestroyStandalone stores 0 in m_objectKind for a collider that has no
// object of its own.
constexpr int kStaticTrigger = 2;
constexpr int kMovingTrigger = 3;
constexpr int kMovingSolid = 4;

// A solid pair counts as touching within this gap (m); a trigger pair only when overlapping.
constexpr btScalar kTouchDistance = 0.01;
// Rays longer than this are clamped (m).
constexpr float kMaxRayLength = 1e5f;

bool IsKinematic(const btCollisionObject& o) {
    return (o.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
}
// Kinematic is tested too, so an object carrying both flags counts as kinematic and still gets its
// trigger pairs.
bool IsStatic(const btCollisionObject& o) {
    return (o.getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT) != 0 && !IsKinematic(o);
}
bool IsDynamic(const btCollisionObject& o) {
    return !o.isStaticOrKinematicObject();
}
bool IsTrigger(const btCollisionObject& o) {
    return !o.hasContactResponse();
}

// Layer groups and masks, then drops pairs that can never report or respond.
class PairFilter : public btOverlapFilterCallback {
public:
    // Groups are 1 << layer and masks come from m_layerMasks, and both directions must agree. With
    // layers 3 and 5 ignoring each other, group 8 meets a mask without bit 3 and the pair is
    // refused before any narrowphase work.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const auto& a = *static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (IsStatic(a) && IsStatic(b)) return false;
        // Two kinematic solids, or a kinematic and a static one, cannot push each other and report
        // nothing, so such a pair passes only when one side is a trigger.
        return IsDynamic(a) || IsDynamic(b) || IsTrigger(a) || IsTrigger(b);
    }
};

// The user index is checked before the cast because standalone objects keep a Collider in the same
// user pointer.
Rigidbody* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kUserBody ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

// Number of ancestors: a root gives 0, its child 1. WriteBack sorts by it.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

template <class V, class K>
bool Contains(const V& v, const K& k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

// Collects ray hits in one of two modes: with m_all null it keeps the nearest in m_best, otherwise
// it appends each accepted hit to the caller's vector in the order Bullet reports them.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const btVector3& from, const btVector3& to, float length, uint32_t mask, bool triggers,
                 std::vector<RaycastHit>* all)
        : m_from(from), m_to(to), m_length(length), m_mask(mask), m_triggers(triggers), m_all(all) {}

    // Nothing is refused at the broadphase, because the proxy carries the layer of the body while
    // a compound member may sit on another layer. The layer test is made per collider in
    // addSingleResult.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the index of the child it hit in m_triangleIndex, and
        // ColliderOf maps that to the member collider.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, index);
        // Returning the old fraction leaves the ray at its present length, so a refused collider
        // does not hide what lies behind it.
        if (!c || !LayerMaskHas(c->gameObject().layer()) || (c->isTrigger() && !m_triggers))
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBt(m_from.lerp(m_to, r.m_hitFraction));
        hit.normal = glm::normalize(FromBt(n));
        // The fraction runs from 0 to 1 along the segment: a hit at 0.25 on a 40 m ray is 10 m
        // away.
        hit.distance = float(r.m_hitFraction) * m_length;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = &c->transform();
        // m_closestHitFraction stays at 1 here, as lowering it would make Bullet skip farther
        // hits. m_collisionObject is set so that hasHit() still answers true.
        if (m_all) {
            m_all->push_back(hit);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        // The second test accepts a first hit exactly at the end of the ray, where the fraction
        // equals the initial 1.
        if (r.m_hitFraction < m_closestHitFraction || !m_collisionObject) {
            m_best = hit;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    RaycastHit m_best;

private:
    bool LayerMaskHas(int layer) const { return (m_mask >> layer) & 1u; }
    btVector3 m_from, m_to;
    float m_length;
    uint32_t m_mask;
    bool m_triggers;
    std::vector<RaycastHit>* m_all;
};

// The nearest hit of a convex sweep that the shape runs into; surfaces it moves away from
// (touching at the start) do not block.
class OncomingSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    OncomingSweep(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), m_dir(to - from) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving along +x, a wall with normal (-1, 0, 0) gives a negative dot and blocks, while
        // the floor with normal (0, 1, 0) gives 0 and is passed over. The unchanged fraction lets
        // the sweep go on to the next surface.
        if (n.dot(m_dir) >= 0) return m_closestHitFraction;
        // Stored in the same call in which the base class records the hit object, so index and
        // object describe the same hit.
        m_childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    int m_childIndex = -1;

private:
    btVector3 m_dir;
};

// Character controller sweeps: static and kinematic solids of the masked layers.
class SweepCollector : public OncomingSweep {
public:
    SweepCollector(const btVector3& from, const btVector3& to, const btCollisionObject* self, uint32_t mask)
        : OncomingSweep(from, to), m_self(self), m_mask(mask) {}

    // Replaces Bullet's group and mask test: only the caller's layer mask counts here, and the
    // layer collision matrix is not consulted. The swept object itself is skipped, or it would
    // block at the start.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == m_self || IsTrigger(*o) || IsDynamic(*o)) return false;
        return (uint32_t(proxy->m_collisionFilterGroup) & m_mask) != 0;
    }

private:
    const btCollisionObject* m_self;
    uint32_t m_mask;
};

// Sweeps a moving body's child shape over the coming step: what it will hit, if anything.
class PredictCollector : public OncomingSweep {
public:
    // Takes the body's own group and mask from its proxy, so the sweep obeys the same layer rules
    // as PairFilter. A body outside the broadphase gets 0 for both and finds nothing.
    PredictCollector(const btVector3& from, const btVector3& to, const btRigidBody& self)
        : OncomingSweep(from, to), m_self(self) {
        const btBroadphaseProxy* p = self.getBroadphaseHandle();
        m_group = p ? p->m_collisionFilterGroup : 0;
        m_mask = p ? p->m_collisionFilterMask : 0;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &m_self || IsTrigger(*o)) return false;
        if (!(proxy->m_collisionFilterGroup & m_mask) || !(m_group & proxy->m_collisionFilterMask))
            return false;
        // checkCollideWith is asked from both sides so that bodies linked by a joint without
        // collision do not predict hits on each other.
        return m_self.checkCollideWith(o) && o->checkCollideWith(&m_self);
    }

private:
    const btRigidBody& m_self;
    int m_group, m_mask;
};

}  // namespace

// Maps a Bullet object and child index back to the collider they stand for. A standalone object
// points at its collider directly; a body looks the child up in m_members. The result can be null,
// for instance for a member slot that RemoveCollider has emptied, so callers must test it.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kUserCollider) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kUserBody) {
        auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
        // A plain shape reports no child (or a triangle of its mesh): it is the one member.
        if (rb->m_plain) return rb->m_members.empty() ? nullptr : rb->m_members[0];
        if (childIndex >= 0 && size_t(childIndex) < rb->m_members.size())
            return rb->m_members[size_t(childIndex)];
        return nullptr;
    }
    return nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(engine) {
    UsePoolForBullet();
    // All bits set: at the start each layer collides with all 32, itself included.
    for (uint32_t& m : m_layerMasks) m = ~0u;
    // Bullet writes its pools through when it makes them, so every byte is resident. Play needs
    // at most 46 manifolds at once (the bot over 25 levels, seeds 1-5); past a pool Bullet
    // allocates, which changes nothing else.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    m_config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    // The rig's capsules against the level's boxes are most of the narrowphase.
    m_capsuleBox = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>();
    // Bullet looks the algorithm up by ordered shape types, so capsule-box and box-capsule are
    // registered separately; m_swapped tells the second which object is the capsule.
    m_boxCapsule = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>();
    m_boxCapsule->m_swapped = true;
    m_dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                              m_capsuleBox.get());
    m_dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                              m_boxCapsule.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<DynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                              m_config.get());
    m_filter = std::make_unique<PairFilter>();
    // The pair cache keeps a raw pointer to the filter, so m_filter has to live as long as pairs
    // are being made.
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    // Static objects are refreshed by hand when their transform moves.
    m_world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& solver = m_world->getSolverInfo();
    solver.m_numIterations = m_settings.solverIterations;
    // Penetration is removed by split impulses only, so resolving it never makes a body bounce.
    solver.m_splitImpulse = 1;
    // With a threshold of 0, split impulses take over at the slightest penetration instead of
    // leaving shallow overlap to the velocity solver.
    solver.m_splitImpulsePenetrationThreshold = 0;
    m_world->setGravity(ToBt(m_settings.gravity));
    // Capacity set aside up front lets a step with up to 64 pairs run without growing these lists.
    m_found.reserve(64);
    m_touching.reserve(64);
    m_prevTouching.reserve(64);
    m_lastTouching.reserve(64);
    m_events.reserve(64);
    m_targets.reserve(32);
    // Order 0 places this before the 2D world, which registers in the same phase with order 10.
    m_systemId = m_engine.AddSystem(
        EnginePhase::FixedStep, [this] { Step(); }, 0);
}

// Unregistering first means no Step can see a half-dismantled world. Joints go before bodies
// because a constraint refers to the bodies it links, and each Remove call shortens its list,
// which ends the loops.
PhysicsWorld::~PhysicsWorld() {
    m_engine.RemoveSystem(m_systemId);
    while (!m_joints.empty()) RemoveJoint(*m_joints.back());
    while (!m_colliders.empty()) RemoveCollider(*m_colliders.back());
    while (!m_bodies.empty()) RemoveBody(*m_bodies.back());
}

// Kinematic bodies and those with useGravity off are skipped by the loop. Setting the value does
// not wake a sleeping body; it applies once something else does.
void PhysicsWorld::SetGravity(const Vector3& g) {
    m_settings.gravity = g;
    m_world->setGravity(ToBt(g));
    // Bullet only updates awake bodies; sleeping ones must not keep the old value.
    for (Rigidbody* b : m_bodies)
        if (b->m_def.useGravity && !b->m_def.isKinematic) b->m_body->setGravity(ToBt(g));
}

void PhysicsWorld::SetSubsteps(int n) {
    // Step divides the fixed step by this count, so 0 or a negative value becomes 1.
    m_settings.substeps = std::clamp(n, 1, 64);
}

// The matrix is kept symmetric: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
// Layers outside 0 to 31 are ignored, as they have no row and no valid shift.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        m_layerMasks[a] &= ~(1u << b);
        m_layerMasks[b] &= ~(1u << a);
    } else {
        m_layerMasks[a] |= 1u << b;
        m_layerMasks[b] |= 1u << a;
    }
    // Every proxy picks up its new mask at the next sync.
    for (Collider* c : m_colliders) c->m_seenLayer = -1;
    // -1 matches no layer, so SyncBody and SyncStandalone see a change and call RefreshFilter even
    // though the object's layer is the same.
    for (Rigidbody* r : m_bodies) r->m_seenLayer = -1;
}

// A layer out of range answers false, meaning not ignored, whereas LayerCollisionMask gives 0 for
// it, meaning it meets nothing.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((m_layerMasks[a] >> b) & 1u) == 0;
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? m_layerMasks[layer] : 0;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider& c) {
    // Registration is bookkeeping only; the Bullet object or compound child appears at the next
    // ResolveStructure. A second call for the same collider does nothing.
    if (c.m_registered) return;
    c.m_registered = true;
    c.m_seenVersion = ~0u;
    c.m_seenLayer = -1;
    m_colliders.push_back(&c);
    m_structureDirty = true;
}

// Detaches the collider at once, because Bullet objects and member lists hold raw pointers to it.
// The owner's compound keeps the old child shape until its next rebuild.
void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.m_registered) return;
    c.m_registered = false;
    if (c.m_owner) {
        Rigidbody& owner = *c.m_owner;
        // The slot is emptied, not erased: erasing would shift later members away from their child
        // index in the compound that Bullet still uses.
        for (Collider*& m : owner.m_members)
            if (m == &c) m = nullptr;
        owner.m_shapeDirty = true;
        c.m_owner = nullptr;
    }
    c.m_attached = nullptr;
    c.m_childIndex = -1;
    DestroyStandalone(c);
    m_colliders.erase(std::find(m_colliders.begin(), m_colliders.end(), &c));
    m_structureDirty = true;
}

// Puts the body into Bullet immediately, unlike a collider. The structure is marked dirty because
// colliders on this object or below it may now belong to this body.
void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.m_inWorld) return;
    b.m_inWorld = true;
    b.m_seenVersion = ~0u;
    b.m_seenLayer = -1;
    b.m_shapeDirty = true;
    m_bodies.push_back(&b);
    // One scratch list per body, indexed by its position in m_bodies; ResolveStructure relies on
    // that match.
    m_memberScratch.resize(m_bodies.size());
    // Room for a few colliders now: a rig's colliders are switched on during play (the fall) and
    // its bodies' lists are filled then.
    constexpr size_t kMembers = 4;
    m_memberScratch.back().reserve(kMembers);
    b.m_members.reserve(kMembers);
    b.m_childShapes.reserve(kMembers);
    m_writeOrder.reserve(m_bodies.capacity());
    // Pose first, so the body enters the broadphase where its object is.
    b.RebuildShape();
    int layer = b.gameObject().layer();
    m_world->addRigidBody(b.m_body.get(), int(1u << layer), int(m_layerMasks[layer]));
    b.m_seenLayer = layer;
    b.m_seenVersion = b.transform().version();
    b.m_seenScale = b.transform().lossyScale();
    b.ApplyDef();
    m_structureDirty = true;
}

// Takes the body out and cuts each link to it. Colliders that were in its compound have no Bullet
// object until the next ResolveStructure, which gives them to a body further up or makes them
// standalone.
void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.m_inWorld) return;
    // Joints go before their bodies.
    for (Joint* j : m_joints)
        if (j->m_bodyA == &b || j->m_bodyB == &b) DestroyConstraint(*j);
    m_world->removeRigidBody(b.m_body.get());
    b.m_inWorld = false;
    // m_owner and m_attached are cleared separately, since a collider can be attached to a body,
    // for instance as a trigger, without being part of its compound.
    for (Collider* c : m_colliders) {
        if (c->m_owner == &b) {
            c->m_owner = nullptr;
            c->m_childIndex = -1;
        }
        if (c->m_attached == &b) c->m_attached = nullptr;
    }
    std::fill(b.m_members.begin(), b.m_members.end(), nullptr);
    b.m_shapeDirty = true;
    m_bodies.erase(std::find(m_bodies.begin(), m_bodies.end(), &b));
    m_structureDirty = true;
}

// Applies the definition while the body is outside the world, so that on re-entry its pairs are
// filtered with the new flags. PairFilter depends on whether a body is kinematic, and Bullet does
// not filter existing pairs again.
void PhysicsWorld::ReAddBody(Rigidbody& b) {
    if (!b.m_inWorld) return;
    m_world->removeRigidBody(b.m_body.get());
    b.ApplyDef();
    int layer = b.gameObject().layer();
    m_world->addRigidBody(b.m_body.get(), int(1u << layer), int(m_layerMasks[layer]));
    b.m_seenLayer = layer;
    b.m_body->activate(true);
}

// The constraint itself is built by SyncJoints once the bodies it needs are in the world.
void PhysicsWorld::AddJoint(Joint& j) {
    if (j.m_registered) return;
    j.m_registered = true;
    m_joints.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (!j.m_registered) return;
    DestroyConstraint(j);
    j.m_registered = false;
    m_joints.erase(std::find(m_joints.begin(), m_joints.end(), &j));
}

// ---------------------------------------------------------------------------------------------
// Sync

int PhysicsWorld::DesiredKind(const Collider& c) const {
    // Tested first, so a self-moving collider is a kinematic solid even when it is marked as a
    // trigger.
    if (c.IsSelfMoving()) return kMovingSolid;
    if (c.m_isTrigger) return c.m_attached ? kMovingTrigger : kStaticTrigger;
    return kStaticSolid;
}

// Builds a collision object for a collider outside any compound. If no shape can be made, the
// collider stays without an object, and the next ResolveStructure tries again because it tests
// m_object.
void PhysicsWorld::CreateStandalone(Collider& c, int kind) {
    Transform& t = c.transform();
    c.m_seenScale = t.lossyScale();
    c.m_objectKind = kind;
    c.m_shape = c.CreateShape(c.m_seenScale, kind == kMovingSolid);
    if (!c.m_shape || !c.m_shape->shape) {
        c.m_shape.reset();
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.m_shape->shape.get());
    int flags = 0;
    if (kind == kStaticSolid || kind == kStaticTrigger) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (kind == kMovingSolid || kind == kMovingTrigger) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kind == kStaticTrigger || kind == kMovingTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Bullet skips a pair when both objects are inactive. A static object therefore does not keep
    // a sleeping body busy, while a kinematic one stays active and is still tested against
    // sleepers.
    obj->forceActivationState(kind == kMovingSolid || kind == kMovingTrigger ? DISABLE_DEACTIVATION
                                                                             : ISLAND_SLEEPING);
    obj->setFriction(c.m_friction);
    obj->setRestitution(c.m_bounciness);
    obj->setUserPointer(&c);
    obj->setUserIndex(kUserCollider);
    // The shape may be offset from the object's origin, so Bullet's pose is the transform followed
    // by that offset; UpdateStandalonePose does the same.
    btTransform pose = ToBt(t.position(), t.rotation()) * c.m_shape->offset;
    obj->setWorldTransform(pose);
    obj->setInterpolationWorldTransform(pose);
    int layer = c.gameObject().layer();
    m_world->addCollisionObject(obj.get(), int(1u << layer), int(m_layerMasks[layer]));
    c.m_seenLayer = layer;
    c.m_seenVersion = t.version();
    // The collider owns the object and the world holds a raw pointer to it, so DestroyStandalone
    // must run before the object is dropped.
    c.m_object = std::move(obj);
}

// The order matters: the object leaves the world while it is intact, and its shape is freed last
// because the object points at it. Calling this for a collider without an object is harmless.
void PhysicsWorld::DestroyStandalone(Collider& c) {
    if (c.m_object) m_world->removeCollisionObject(c.m_object.get());
    c.m_object.reset();
    c.m_shape.reset();
    c.m_objectKind = 0;
}

void PhysicsWorld::RebuildStandaloneShape(Collider& c) {
    // Saved first, because DestroyStandalone resets m_objectKind to 0.
    int kind = c.m_objectKind;
    DestroyStandalone(c);
    CreateStandalone(c, kind);
}

void PhysicsWorld::RefreshFilter(btCollisionObject& o, int layer) {
    // Without a proxy the object is not in the world; it will receive the current mask when it is
    // added.
    if (!o.getBroadphaseHandle()) return;
    // Existing broadphase pairs are never filtered again: leave and re-enter the world.
    const int group = int(1u << layer), mask = int(m_layerMasks[layer]);
    // Rigid bodies go through their own calls, since the dynamics world also keeps them in a list
    // for integration that the plain object calls do not handle.
    if (btRigidBody* body = btRigidBody::upcast(&o)) {
        m_world->removeRigidBody(body);
        m_world->addRigidBody(body, group, mask);
    } else {
        m_world->removeCollisionObject(&o);
        m_world->addCollisionObject(&o, group, mask);
    }
}

// Decides for each collider which body it belongs to and whether it is part of that body's
// compound or has its own object, then rebuilds what changed. Membership is first gathered in
// m_memberScratch and compared with the current lists, so bodies with the same members and clean
// shapes keep their contacts.
void PhysicsWorld::ResolveStructure() {
    m_structureDirty = false;
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        m_bodies[i]->m_worldIndex = i;
        m_memberScratch[i].clear();
    }
    for (Collider* c : m_colliders) {
        Rigidbody* rb = nullptr;
        // The nearest body on the collider's own object or an ancestor wins. A Rigidbody that is
        // not in the world is passed over and the walk continues upwards.
        for (Transform* t = &c->transform(); t && !rb; t = t->parent()) {
            Rigidbody* found = t->gameObject().GetComponent<Rigidbody>();
            if (found && found->m_inWorld) rb = found;
        }
        c->m_attached = rb;
        Rigidbody* owner = rb && c->JoinsCompound() ? rb : nullptr;
        if (owner != c->m_owner) {
            // The body losing the collider must rebuild as well, or its compound would keep the
            // child.
            if (c->m_owner) c->m_owner->m_shapeDirty = true;
            c->m_owner = owner;
        }
        if (owner) {
            DestroyStandalone(*c);
            if (c->m_shapeDirty) owner->m_shapeDirty = true;
            // Members are added in registration order, and a member's position has to equal its
            // child index in the compound, which ColliderOf and PredictContacts use for lookup.
            m_memberScratch[owner->m_worldIndex].push_back(c);
        } else {
            int kind = DesiredKind(*c);
            if (c->m_shapeDirty || kind != c->m_objectKind || !c->m_object) {
                DestroyStandalone(*c);
                CreateStandalone(*c, kind);
            }
        }
        c->m_shapeDirty = false;
    }
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody& b = *m_bodies[i];
        // Finds joined, departed and reordered members alike; a slot emptied by RemoveCollider
        // also makes the lists differ.
        if (m_memberScratch[i] != b.m_members) {
            b.m_members = m_memberScratch[i];
            b.m_shapeDirty = true;
        }
        if (!b.m_shapeDirty) continue;
        b.RebuildShape();
        m_world->updateSingleAabb(b.m_body.get());
        // Cached contact points and algorithms refer to the old shape; dropping them makes Bullet
        // compute the pairs anew.
        if (btBroadphaseProxy* proxy = b.m_body->getBroadphaseHandle())
            m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
        b.m_seenVersion = b.transform().version();
        b.m_seenScale = b.transform().lossyScale();
    }
}

// Carries a change made to the transform from outside into Bullet. WriteBack stores the version
// after its own writes, so a simulated body that nobody touched is left alone and may sleep.
void PhysicsWorld::SyncBody(Rigidbody& b) {
    Transform& t = b.transform();
    if (t.version() != b.m_seenVersion) {
        b.m_seenVersion = t.version();
        Vector3 scale = t.lossyScale();
        // A new scale alters the shape itself, so it is rebuilt and its cached contacts are
        // dropped; otherwise moving the body is enough.
        if (scale != b.m_seenScale) {
            b.m_seenScale = scale;
            b.RebuildShape();
            if (btBroadphaseProxy* proxy = b.m_body->getBroadphaseHandle())
                m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
        } else {
            // Bullet places a body by its centre of mass. With the object at (0, 2, 0), no
            // rotation and m_com (0, 0.5, 0), the body goes to (0, 2.5, 0).
            btTransform pose =
                ToBt(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), ToBt(b.m_com));
            b.m_body->setWorldTransform(pose);
            b.m_body->setInterpolationWorldTransform(pose);
        }
        // A sleeping body moved by hand would otherwise hang where it was put.
        if (!b.m_def.isKinematic) b.m_body->activate(true);
        m_world->updateSingleAabb(b.m_body.get());
    }
    int layer = b.gameObject().layer();
    if (layer != b.m_seenLayer) {
        b.m_seenLayer = layer;
        RefreshFilter(*b.m_body, layer);
    }
}

void PhysicsWorld::SyncStandalone(Collider& c) {
    Transform& t = c.transform();
    if (t.version() != c.m_seenVersion) {
        Vector3 scale = t.lossyScale();
        if (scale != c.m_seenScale) {
            RebuildStandaloneShape(c);
            // The new scale may allow no shape, in which case there is no object left to place or
            // filter.
            if (!c.m_object) return;
        }
        UpdateStandalonePose(c);
    }
    int layer = c.gameObject().layer();
    if (layer != c.m_seenLayer) {
        c.m_seenLayer = layer;
        RefreshFilter(*c.m_object, layer);
    }
}

void PhysicsWorld::UpdateStandalonePose(Collider& c) {
    if (!c.m_object) return;
    Transform& t = c.transform();
    btTransform pose = ToBt(t.position(), t.rotation()) * c.m_shape->offset;
    c.m_object->setWorldTransform(pose);
    c.m_object->setInterpolationWorldTransform(pose);
    // Required after each move: Bullet is told not to refresh the bounds of inactive objects, so
    // the broadphase would go on using the old place.
    m_world->updateSingleAabb(c.m_object.get());
    c.m_seenVersion = t.version();
}

// Leaves the joint registered, so SyncJoints can build the constraint again when its bodies are
// ready.
void PhysicsWorld::DestroyConstraint(Joint& j) {
    if (!j.m_constraint) return;
    m_world->removeConstraint(j.m_constraint.get());
    j.m_constraint.reset();
    j.m_bodyA = j.m_bodyB = nullptr;
}

// Brings each constraint in line with its joint: drops one whose bodies or their frames have
// changed, then builds those that are missing and ready. A null connected body that was never set
// means the joint is tied to the world.
void PhysicsWorld::SyncJoints() {
    for (Joint* j : m_joints) {
        Rigidbody* a = j->OwnBody();
        Rigidbody* b = j->connectedBody();
        // A connected body that was destroyed leaves the joint idle, not pinned to the world.
        const bool lostBody = !b && !j->m_connectedBody.handle().IsNull();
        bool ready = a && a->m_inWorld && (!b || b->m_inWorld) && a != b && !lostBody;
        // Constraint frames are relative to the centre of mass, so a changed m_frameRevision on
        // either body makes the stored frames stale.
        if (j->m_constraint &&
            (!ready || a != j->m_bodyA || b != j->m_bodyB || a->m_frameRevision != j->m_revisionA ||
             (b && b->m_frameRevision != j->m_revisionB)))
            DestroyConstraint(*j);
        if (j->m_constraint || !ready) continue;

        Transform& ta = j->transform();
        Vector3 worldAnchor = ta.TransformPoint(j->m_anchor);
        Quaternion worldFrame = ta.rotation() * j->LocalFrame();
        // The connected side is captured once. A later rebuild reuses the stored anchor and frame,
        // so the joint returns to its first pose and does not adopt whatever drift the bodies have
        // by then.
        if (!j->m_configured) {
            if (b) {
                // For an anchor at world (1, 2, 0) and an unrotated, unscaled b at (1, 0, 0), the
                // connected anchor becomes (0, 2, 0).
                if (j->m_autoConfigure)
                    j->m_connectedAnchor = b->transform().InverseTransformPoint(worldAnchor);
                // Chosen so that b's rotation times this frame equals the world frame, which makes
                // the joint start with no angular error.
                j->m_connectedFrame = glm::inverse(b->transform().rotation()) * worldFrame;
            } else {
                if (j->m_autoConfigure) j->m_connectedAnchor = worldAnchor;
                j->m_connectedFrame = worldFrame;
            }
            j->m_configured = true;
        }
        // Bullet wants each frame in the space of the body's centre of mass, hence the inverse of
        // that pose times the world frame.
        btTransform frameA = a->m_body->getCenterOfMassTransform().inverse() * ToBt(worldAnchor, worldFrame);
        btRigidBody* bodyB = b ? b->m_body.get() : &btTypedConstraint::getFixedBody();
        btTransform frameB;
        if (b) {
            Transform& tb = b->transform();
            btTransform worldB =
                ToBt(tb.TransformPoint(j->m_connectedAnchor), tb.rotation() * j->m_connectedFrame);
            frameB = b->m_body->getCenterOfMassTransform().inverse() * worldB;
        } else {
            // The fixed body stands at the origin without rotation, so the world anchor and frame
            // serve unchanged.
            frameB = ToBt(j->m_connectedAnchor, j->m_connectedFrame);
        }
        j->m_constraint = j->CreateConstraint(*a->m_body, bodyB, frameA, frameB);
        if (!j->m_constraint) continue;
        j->ApplyLimits();
        // The second argument switches off collision between the two linked bodies; Gather and
        // PredictCollector see this through checkCollideWith.
        m_world->addConstraint(j->m_constraint.get(), !j->m_enableCollision);
        // Contacts from before the joint existed would linger.
        if (!j->m_enableCollision)
            if (btBroadphaseProxy* proxy = a->m_body->getBroadphaseHandle())
                m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
        j->m_bodyA = a;
        j->m_bodyB = b;
        j->m_revisionA = a->m_frameRevision;
        j->m_revisionB = b ? b->m_frameRevision : 0;
    }
}

// The order is fixed: the structure first, as it creates the objects, then poses and layers, then
// joints, whose frames are computed from the body poses just set. Repeated calls without changes
// cost only the comparisons.
void PhysicsWorld::SyncTransforms() {
    if (m_structureDirty) ResolveStructure();
    for (Rigidbody* b : m_bodies) SyncBody(*b);
    for (Collider* c : m_colliders)
        if (c->m_object) SyncStandalone(*c);
    SyncJoints();
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Step() {
    // m_stepping stays set until Dispatch has returned, so a callback that calls Step gets no
    // nested step.
    if (m_stepping) return;
    if (m_bodies.empty() && m_colliders.empty()) {
        // Forgetting the old pairs lets a collider added later report its first touch.
        m_prevTouching.clear();
        return;
    }
    m_stepping = true;
    SyncTransforms();

    const int n = m_settings.substeps;
    // With a fixed step of 0.02 s and 4 substeps, h is 0.005 s.
    const btScalar h = btScalar(Time::fixedDeltaTime()) / btScalar(n);

    for (Rigidbody* b : m_bodies) {
        btRigidBody& body = *b->m_body;
        if (b->m_def.isKinematic) continue;
        if (b->m_hasMove || b->m_hasMoveRotation) {
            // The move targets describe the object's origin, so the centre of mass offset is taken
            // off, the requested parts are replaced, and the offset is put back. A position-only
            // move thereby keeps the rotation.
            btTransform pose =
                body.getCenterOfMassTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b->m_com));
            if (b->m_hasMove) pose.setOrigin(ToBt(b->m_movePosition));
            if (b->m_hasMoveRotation) pose.setRotation(ToBt(b->m_moveRotation));
            pose = pose * btTransform(btQuaternion::getIdentity(), ToBt(b->m_com));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            m_world->updateSingleAabb(&body);
            b->m_hasMove = b->m_hasMoveRotation = false;
        }
        if (b->m_deltaV != Vector3(0.0f) || b->m_deltaW != Vector3(0.0f)) {
            // The factors are 0 on frozen axes, so a queued velocity change cannot move the body
            // along them.
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(b->m_deltaV) * body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(b->m_deltaW) * body.getAngularFactor());
            body.activate(true);
        }
        b->m_deltaV = b->m_deltaW = Vector3(0.0f);
    }

    m_found.clear();
    for (int i = 0; i < n; ++i) {
        // Share of the move reached after this substep: with 4 substeps 0.25, 0.5, 0.75 and 1, so
        // the last one lands on the target.
        const float t = float(i + 1) / float(n);
        for (Rigidbody* b : m_bodies) {
            btRigidBody& body = *b->m_body;
            if (b->m_def.isKinematic) {
                b->m_preLinear = b->m_preAngular = Vector3(0.0f);
                if (b->m_hasMove || b->m_hasMoveRotation) {
                    // Bullet derives the kinematic velocity from each substep's displacement.
                    if (i == 0) {
                        b->m_moveStartPosition = b->position();
                        b->m_moveStartRotation = b->rotation();
                        // The half of the pose that was not requested gets its start value as
                        // target, so blending leaves it unchanged.
                        if (!b->m_hasMove) b->m_movePosition = b->m_moveStartPosition;
                        if (!b->m_hasMoveRotation) b->m_moveRotation = b->m_moveStartRotation;
                    }
                    Vector3 p = glm::mix(b->m_moveStartPosition, b->m_movePosition, t);
                    Quaternion q = glm::slerp(b->m_moveStartRotation, b->m_moveRotation, t);
                    body.setWorldTransform(ToBt(p, q) *
                                           btTransform(btQuaternion::getIdentity(), ToBt(b->m_com)));
                    m_world->updateSingleAabb(&body);
                    // The total distance over the whole fixed step: 0.1 m in 0.02 s is 5 m/s.
                    // Gather uses it as this body's speed before contact.
                    b->m_preLinear = (b->m_movePosition - b->m_moveStartPosition) / float(btScalar(n) * h);
                    b->m_preCom = p;
                }
                continue;
            }
            if (b->m_force != Vector3(0.0f) || b->m_torque != Vector3(0.0f)) {
                // Given again in each substep, because Bullet clears the applied forces at the end
                // of stepSimulation. m_force itself is reset after the last substep.
                body.applyCentralForce(ToBt(b->m_force));
                body.applyTorque(ToBt(b->m_torque));
                body.activate(true);
            }
            // Recorded before the solver runs, as the velocity afterwards already contains the
            // bounce. Gather reads these three values for the impact speed.
            b->m_preLinear = FromBt(body.getLinearVelocity());
            b->m_preAngular = FromBt(body.getAngularVelocity());
            b->m_preCom = FromBt(body.getCenterOfMassPosition());
        }
        // With 0 as the maximum of substeps, Bullet takes exactly one step of h and keeps no time
        // over for the next call.
        m_world->stepSimulation(h, 0, h);
        Gather(i == 0);
    }

    // Poses are written before Dispatch, so callbacks find the transforms where the step left
    // them.
    WriteBack();
    PredictContacts();
    for (Rigidbody* b : m_bodies) {
        // Cleared ahead of Dispatch, so forces and moves requested inside a callback survive until
        // the next step.
        b->m_force = b->m_torque = Vector3(0.0f);
        b->m_hasMove = b->m_hasMoveRotation = false;
    }
    Dispatch();
    m_stepping = false;
}

// Reads the contact manifolds of the last substep into m_touching, the pairs in touch now, and
// m_found, the pairs seen at any time in this step. m_found keeps the contact data of a pair's
// first sighting, so a touch that ends before the step does is still reported.
void PhysicsWorld::Gather(bool firstSubstep) {
    // A pair starts touching within kTouchDistance (overlap for triggers) and keeps touching
    // while Bullet keeps any contact point for it.
    m_lastTouching.swap(m_touching);
    // The first substep continues from the previous fixed step, whose pairs Dispatch moved to
    // m_prevTouching.
    if (firstSubstep) m_lastTouching = m_prevTouching;
    m_touching.clear();
    const int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // A manifold exists as soon as two bounding boxes overlap, so it may hold no contact at
        // all.
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Pairs a joint has excluded keep their old manifold until cleaned.
        if (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) continue;
        const bool trigger = IsTrigger(*o0) || IsTrigger(*o1);
        if (!trigger && !IsDynamic(*o0) && !IsDynamic(*o1)) continue;
        int best = 0;
        for (int p = 1; p < points; ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(best).getDistance()) best = p;
        // The deepest point, with the smallest distance, represents the pair.
        const btManifoldPoint& pt = m->getContactPoint(best);
        Collider* c0 = PhysicsWorld::ColliderOf(o0, pt.m_index0);
        Collider* c1 = PhysicsWorld::ColliderOf(o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        // Colliders under the same Rigidbody do not report each other.
        if (c0->m_attached && c0->m_attached == c1->m_attached) continue;

        // Ordering by instance id gives a pair one key whichever way round Bullet stores it. The
        // flag is kept to turn the normal and velocity to a's view.
        const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
        PairKey key{swap ? c1->GetHandle() : c0->GetHandle(), swap ? c0->GetHandle() : c1->GetHandle()};
        // Two colliders can share several manifolds or be met again through another one; the first
        // is enough.
        if (Contains(m_touching, key)) continue;
        const bool close = pt.getDistance() < (trigger ? btScalar(0) : kTouchDistance);
        // Starting needs a small gap, staying does not: a solid pair at 0.015 m is refused as new
        // but kept if it was touching in the last substep. This prevents repeated enter events
        // from a jittering contact.
        if (!close && !Contains(m_lastTouching, key)) continue;
        m_touching.push_back(key);
        bool seen = false;
        for (const FoundPair& f : m_found)
            if (f.key == key) {
                seen = true;
                break;
            }
        if (seen) continue;

        // Bullet's normal points from body1 to body0.
        Vector3 normal0 = FromBt(pt.m_normalWorldOnB);
        Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
        auto velocityAt = [&point](const btCollisionObject* o) {
            Rigidbody* rb = BodyOf(o);
            if (!rb) return Vector3(0.0f);
            // Speed of the body at the contact point: its linear velocity plus spin times lever
            // arm. Objects without a Rigidbody count as standing still.
            return rb->m_preLinear + glm::cross(rb->m_preAngular, point - rb->m_preCom);
        };
        Vector3 v0 = velocityAt(o0), v1 = velocityAt(o1);
        FoundPair f;
        f.key = key;
        f.trigger = trigger;
        f.contactA.point = point;
        f.contactA.separation = float(pt.getDistance());
        // a is c0 unless swapped.
        f.contactA.normal = swap ? -normal0 : normal0;
        // The other's velocity minus a's own. If a falls at (0, -5, 0) onto a resting floor, the
        // result is (0, 5, 0).
        f.relativeVelocityA = swap ? v0 - v1 : v1 - v0;
        m_found.push_back(f);
    }
}

// Sweeps fast continuous bodies along the path of the coming fixed step and reports what they will
// run into, so the enter event arrives one step ahead of the contact. It relies on the velocities
// and poses left by the last substep.
void PhysicsWorld::PredictContacts() {
    const float dt = Time::fixedDeltaTime();
    for (Rigidbody* b : m_bodies) {
        if (b->m_def.isKinematic || b->m_def.collisionDetectionMode != CollisionDetectionMode::Continuous)
            continue;
        btRigidBody& body = *b->m_body;
        const Vector3 v = FromBt(body.getLinearVelocity());
        const Vector3 travel = v * dt;
        // Sleeping or slow bodies are passed over, as are those that would travel no farther than
        // the touch distance, which Gather covers.
        if (!body.isActive() || glm::length(v) < m_settings.predictMinSpeed ||
            glm::length(travel) <= float(kTouchDistance))
            continue;
        for (int i = 0; i < b->m_compound->getNumChildShapes(); ++i) {
            Collider* self = size_t(i) < b->m_members.size() ? b->m_members[size_t(i)] : nullptr;
            const btCollisionShape* shape = b->m_compound->getChildShape(i);
            // Bullet can sweep convex shapes only, so a mesh child is skipped, as is a slot
            // without a collider.
            if (!self || !shape->isConvex()) continue;
            btTransform from = body.getWorldTransform() * b->m_compound->getChildTransform(i);
            // The rotation stays fixed along the path; spin during the step is not taken into
            // account.
            btTransform to(from.getBasis(), from.getOrigin() + ToBt(travel));
            PredictCollector cb(from.getOrigin(), to.getOrigin(), body);
            m_world->convexSweepTest(static_cast<const btConvexShape*>(shape), from, to, cb, 0);
            if (!cb.hasHit()) continue;
            Collider* other = PhysicsWorld::ColliderOf(cb.m_hitCollisionObject, cb.m_childIndex);
            if (!other || other == self || (other->m_attached && other->m_attached == b)) continue;
            const bool swap = other->GetInstanceID() < self->GetInstanceID();
            PairKey key{swap ? other->GetHandle() : self->GetHandle(),
                        swap ? self->GetHandle() : other->GetHandle()};
            if (Contains(m_touching, key)) continue;
            // Counting the pair as touching moves it to m_prevTouching in Dispatch, so the real
            // contact in the next step does not raise a second enter.
            m_touching.push_back(key);
            bool seen = false;
            for (const FoundPair& f : m_found) seen = seen || f.key == key;
            if (seen) continue;
            Vector3 point = FromBt(cb.m_hitPointWorld);
            Vector3 normal = glm::normalize(FromBt(cb.m_hitNormalWorld));  // towards self
            Rigidbody* ob = BodyOf(cb.m_hitCollisionObject);
            Vector3 otherV = ob ? ob->GetPointVelocity(point) : Vector3(0.0f);
            Vector3 selfV = b->GetPointVelocity(point);
            FoundPair f;
            f.key = key;
            f.contactA.point = point;
            f.contactA.normal = swap ? -normal : normal;
            // The gap still to be crossed, so positive: 0.4 m of travel with a hit at fraction
            // 0.25 gives 0.1 m.
            f.contactA.separation = glm::length(travel) * float(cb.m_closestHitFraction);
            f.relativeVelocityA = swap ? selfV - otherV : otherV - selfV;
            m_found.push_back(f);
        }
    }
}

// Copies the simulated poses to the transforms. A kinematic body is written only if it had a move
// request, since otherwise its transform is what drives it.
void PhysicsWorld::WriteBack() {
    m_writeOrder.clear();
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody* b = m_bodies[i];
        b->m_worldIndex = i;
        if (!b->m_def.isKinematic || b->m_hasMove || b->m_hasMoveRotation) {
            b->m_depth = Depth(b->transform());
            m_writeOrder.push_back(b);
        }
    }
    // Parents first: a parent's write moves its children's transforms.
    std::sort(m_writeOrder.begin(), m_writeOrder.end(), [](const Rigidbody* x, const Rigidbody* y) {
        // Equal depths fall back to the index in m_bodies, because std::sort does not keep the
        // order of ties and the write order should be repeatable.
        return x->m_depth != y->m_depth ? x->m_depth < y->m_depth : x->m_worldIndex < y->m_worldIndex;
    });
    for (Rigidbody* b : m_writeOrder) {
        // Undoes the centre of mass offset that SyncBody applies, giving the pose of the object's
        // origin.
        btTransform pose =
            b->m_body->getCenterOfMassTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b->m_com));
        if (b->m_def.isKinematic) {
            btTransform& bt = b->m_body->getWorldTransform();
            // Bullet derives a kinematic velocity from the difference between these two poses;
            // making them equal leaves no speed behind once the move is finished.
            b->m_body->setInterpolationWorldTransform(bt);
        }
        b->transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
    // Taken after the last write, because writing a parent also changes its children. SyncBody
    // would otherwise mistake the step's own results for outside moves and wake the bodies.
    for (Rigidbody* b : m_bodies) b->m_seenVersion = b->transform().version();
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void PhysicsWorld::Dispatch() {
    // Events are the found pairs that were not touching at the end of the previous step. The pair
    // lists are rotated before the first callback runs, so the bookkeeping is complete whatever a
    // callback does.
    m_events.clear();
    for (const FoundPair& f : m_found)
        if (!Contains(m_prevTouching, f.key)) m_events.push_back(f);
    m_prevTouching.swap(m_touching);
    m_touching.clear();
    m_found.clear();

    // A callback may destroy, unregister or mark for destruction any collider still in the queue,
    // so each is looked up by handle just before use.
    auto live = [](ObjectHandle h) -> Collider* {
        auto* c = static_cast<Collider*>(Object::Resolve(h));
        if (!c || !c->m_registered || c->IsPendingDestroy() || c->gameObject().IsPendingDestroy())
            return nullptr;
        return c;
    };
    for (const FoundPair& e : m_events) {
        Collider* a = live(e.key.a);
        Collider* b = live(e.key.b);
        if (!a || !b) continue;
        if (e.trigger) {
            SendTrigger(*a, *b);
            a = live(e.key.a);
            b = live(e.key.b);
            if (a && b) SendTrigger(*b, *a);
        } else {
            SendCollision(*a, *b, e.contactA, e.relativeVelocityA);
            a = live(e.key.a);
            b = live(e.key.b);
            if (!a || !b) continue;
            // The same contact from b's side: the point and separation hold for both, while the
            // normal and relative velocity change sign.
            ContactPoint flipped = e.contactA;
            flipped.normal = -flipped.normal;
            SendCollision(*b, *a, flipped, -e.relativeVelocityA);
        }
    }
}

// Lists the components of the collider's object, then those of its attached body's object when
// that is a different one, so a component is not called twice. Handles are stored because
// callbacks may change the component lists.
void PhysicsWorld::CollectTargets(Collider& self) {
    m_targets.clear();
    for (const auto& c : self.gameObject().components()) m_targets.push_back(c->GetHandle());
    if (Rigidbody* rb = self.m_attached; rb && &rb->gameObject() != &self.gameObject())
        for (const auto& c : rb->gameObject().components()) m_targets.push_back(c->GetHandle());
}

void PhysicsWorld::SendCollision(Collider& self, Collider& other, const ContactPoint& contact,
                                 const Vector3& relVel) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.m_attached;
    collision.gameObject = &other.gameObject();
    collision.transform = &other.transform();
    collision.relativeVelocity = relVel;
    collision.contact = contact;
    CollectTargets(self);
    for (size_t i = 0; i < m_targets.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(m_targets[i]));
        // An earlier receiver in this loop may have removed this one.
        if (!c || c->IsPendingDestroy() || c->gameObject().IsPendingDestroy()) continue;
        Engine::Guard(c, "OnCollisionEnter", [c, &collision] { c->OnCollisionEnter(collision); });
    }
}

void PhysicsWorld::SendTrigger(Collider& self, Collider& other) {
    ObjectHandle otherHandle = other.GetHandle();
    CollectTargets(self);
    for (size_t i = 0; i < m_targets.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(m_targets[i]));
        auto* o = static_cast<Collider*>(Object::Resolve(otherHandle));
        // Once the other collider is gone there is nothing to pass on, so the remaining receivers
        // are skipped.
        if (!o) return;
        if (!c || c->IsPendingDestroy() || c->gameObject().IsPendingDestroy()) continue;
        Engine::Guard(c, "OnTriggerEnter", [c, o] { c->OnTriggerEnter(*o); });
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, uint32_t layerMask, bool hitTriggers) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused together with a zero direction or a
    // distance of 0 or less.
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    SyncTransforms();
    float dist = std::min(maxDistance, kMaxRayLength);
    // The direction is normalised here, so its length has no influence: (0, 0, 2) with a distance
    // of 10 ends 10 m along z. An infinite distance has been cut to kMaxRayLength, which keeps the
    // end point finite.
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * dist);
    RayCollector cb(from, to, dist, layerMask, hitTriggers, nullptr);
    m_world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) *hit = cb.m_best;
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& out) {
    // Cleared before the input is checked, so bad input yields an empty list and not the last
    // query's hits.
    out.clear();
    float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0)) return;
    SyncTransforms();
    float dist = std::min(maxDistance, kMaxRayLength);
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * dist);
    RayCollector cb(from, to, dist, layerMask, hitTriggers, &out);
    m_world->rayTest(from, to, cb);
    // Nearest first, ties in the order found; an insertion sort, as std::stable_sort takes a heap
    // buffer on every call and a ray meets few colliders.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j].distance < out[j - 1].distance; --j) std::swap(out[j], out[j - 1]);
}

// Moves a shape without rotation from one point to another and reports the first solid it runs
// into. It does not sync transforms, so obstacles stand where the last sync or step left them. hit
// is untouched when the way is free.
bool PhysicsWorld::SweepStatic(const btConvexShape& shape, const Vector3& from, const Vector3& to,
                               const btCollisionObject* self, uint32_t layerMask, SweepHit& hit) {
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    SweepCollector cb(a.getOrigin(), b.getOrigin(), self, layerMask);
    m_world->convexSweepTest(&shape, a, b, cb, 0);
    if (!cb.hasHit()) return false;
    // Share of the path travelled before the contact: 0.5 on a 2 m path means 1 m.
    hit.fraction = float(cb.m_closestHitFraction);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.collider = PhysicsWorld::ColliderOf(cb.m_hitCollisionObject, cb.m_childIndex);
    return true;
}

}  // namespace rd

namespace rd {
namespace {

// FNV-1a over the raw bytes, so two values match only when their bits do: 0.0 and -0.0 hash
// differently.
void Mix(uint32_t& hash, const float* values, size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    for (size_t i = 0; i < count * sizeof(float); ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
}

}  // namespace

// Empties the Bullet world and fills it again in a fixed order, so that pairs, broadphase trees
// and solver state no longer depend on what happened earlier. m_prevTouching is kept, so pairs
// already in touch do not enter again.
void PhysicsWorld::ForgetHistory() {
    struct Entry {
        btCollisionObject* object;
        int group, mask;
    };
    // Our registration order (kept through removals, unlike Bullet's own): standalone objects,
    // then bodies.
    std::vector<Entry> entries;
    entries.reserve(m_colliders.size() + m_bodies.size());
    auto add = [&](btCollisionObject* o) {
        if (!o || !o->getBroadphaseHandle()) return;
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        // Group and mask are copied now because the proxy that holds them is destroyed on removal.
        entries.push_back({o, int(proxy->m_collisionFilterGroup), int(proxy->m_collisionFilterMask)});
    };
    for (Collider* c : m_colliders) add(c->m_object.get());
    for (Rigidbody* b : m_bodies) add(b->m_body.get());
    // Anything else in the world (character controllers' objects) after them, in Bullet's order;
    // the broadphase only starts afresh once it holds nothing.
    const btCollisionObjectArray& all = m_world->getCollisionObjectArray();
    // Fixed before the loop appends, so the search covers just the registered objects.
    const size_t known = entries.size();
    for (int i = 0; i < all.size(); ++i) {
        bool listed = false;
        for (size_t k = 0; k < known && !listed; ++k) listed = entries[k].object == all[i];
        if (!listed) add(all[i]);
    }
    for (const Entry& e : entries) {
        if (btRigidBody* body = btRigidBody::upcast(e.object))
            m_world->removeRigidBody(body);
        else
            m_world->removeCollisionObject(e.object);
    }
    m_broadphase->resetPool(m_dispatcher.get());
    // Resets the solver's random seed, which affects the order in which constraints are solved.
    m_solver->reset();
    for (const Entry& e : entries) {
        if (btRigidBody* body = btRigidBody::upcast(e.object))
            m_world->addRigidBody(body, e.group, e.mask);
        else
            m_world->addCollisionObject(e.object, e.group, e.mask);
    }
}

// Condenses pose and velocity of the given bodies into one number for comparing runs. The result
// depends on the order of the list, so both sides must pass the bodies in the same order.
uint32_t PhysicsWorld::StateChecksum(const std::vector<Ref<Rigidbody>>& bodies) {
    uint32_t hash = 2166136261u;
    for (const Ref<Rigidbody>& ref : bodies) {
        const Rigidbody* b = ref.get();
        if (!b) {
            // A missing body is mixed in as a marker, so a list with a destroyed entry does not
            // hash like a shorter list.
            hash = (hash ^ 0x9E3779B9u) * 16777619u;
            continue;
        }
        // Kinematic bodies follow the animation, which is not part of what a replay decides.
        if (b->isKinematic()) continue;
        Vector3 p = b->position(), v = b->velocity(), w = b->angularVelocity();
        Quaternion q = b->rotation();
        const float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z};
        // 13 floats, or 52 bytes, per body, in a fixed order that must stay the same for checksums
        // to remain comparable.
        Mix(hash, values, std::size(values));
    }
    return hash;
}

}  // namespace rd
