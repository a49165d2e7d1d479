#pragma once
// The 3D physics world: a Bullet btDiscreteDynamicsWorld run as a FixedStep system, after the
// behaviours' FixedUpdate. One fixed step (0.02 s of scaled time):
//   1. sync: attach colliders to bodies, rebuild compounds, read moved static/kinematic poses,
//      create pending joints;
//   2. `substeps` Bullet steps of equal length, forces re-applied before each; contact pairs
//      found in any substep are gathered;
//   3. dynamic bodies write their pose to their transforms (parents before children);
//   4. a fast Continuous body is swept along its velocity over the coming fixed step; what it
//      will hit counts as touching now, so its OnCollisionEnter comes with the impact velocities
//      still in place (the solver would otherwise have removed them by dispatch time);
//   5. callbacks: each collider pair not touching at the end of the previous fixed step raises
//      OnCollisionEnter (solid pairs with a dynamic body) or OnTriggerEnter (pairs with a
//      trigger) once, in the order the pairs were found, on both sides. Each side goes to the
//      components of the collider's object, then of its rigidbody's object if different.
//      A pair whose collider left the world (disabled, destroyed) by then is skipped.
// Layers: an object's collision group is 1 << layer, its mask the layer's row of the collision
// matrix. Static-static and kinematic-static solid pairs are never tested.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btConvexShape;
class btOverlapFilterCallback;
struct btCollisionAlgorithmCreateFunc;

namespace rd {

class Collider;
class Rigidbody;
class Joint;

/// Names the simulation a recorded fall was made with: bump it whenever PhysicsSettings, the
/// step or the solver set-up change, so old replays are refused instead of drifting.
// 2: a body of one centred collider collides with that shape itself; 3: two substeps, six
// solver iterations; 4: slow bodies are not swept ahead; 5: capsule-box contacts in closed form.
inline constexpr uint32_t kPhysicsVersion = 5;

struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
    /// Bullet steps per fixed step. Two keep the joints of a tumbling rig together; continuous
    /// bodies are swept where a substep's travel could carry them through a thin ledge.
    int substeps = 2;
    int solverIterations = 6;
    /// m/s: Continuous bodies slower than this are not swept ahead (step 4 above). Their contacts
    /// are found one step later, when the solver has taken little from them.
    float predictMinSpeed = 4.0f;
};

/// Result of a convex sweep.
struct SweepHit {
    float fraction = 1;  ///< 0..1 of the way
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  ///< on the hit surface, towards the swept shape
    Collider* collider = nullptr;
};

class PhysicsWorld final : public EngineModule {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    /// The world of the running engine, if one was made (never makes one).
    static PhysicsWorld* Find() {
        Engine* e = Engine::I();
        return e ? e->FindModule<PhysicsWorld>() : nullptr;
    }

    /// One fixed step (the engine calls it; benchmarks may too).
    void Step();
    /// Brings the simulation up to date with the scene graph (done before every step and query).
    void SyncTransforms();

    Vector3 gravity() const { return m_settings.gravity; }
    void SetGravity(const Vector3& g);
    int substeps() const { return m_settings.substeps; }
    void SetSubsteps(int n);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Layers that `layer` collides with.
    uint32_t LayerCollisionMask(int layer) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 uint32_t layerMask, bool hitTriggers);
    /// All hits sorted by distance, appended to `out` after clearing it.
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                    bool hitTriggers, std::vector<RaycastHit>& out);
    /// Sweeps a convex shape against static and kinematic solids (no triggers, no dynamic
    /// bodies) on the layers of `layerMask`, ignoring `self`. False when nothing is hit.
    bool SweepStatic(const btConvexShape& shape, const Vector3& from, const Vector3& to,
                     const btCollisionObject* self, uint32_t layerMask, SweepHit& hit);

    btDiscreteDynamicsWorld& world() { return *m_world; }

    // Registration, from the components' OnEnable/OnDisable.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void MarkStructureDirty() { m_structureDirty = true; }
    /// Re-adds a body after its kinematic flag or mass changed, as Bullet needs.
    void ReAddBody(Rigidbody& b);
    /// Moves a standalone object (character controller) at once, for the queries that follow.
    void UpdateStandalonePose(Collider& c);

    /// The collider behind a Bullet object (and compound child index), or null.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);

    size_t bodyCount() const { return m_bodies.size(); }
    /// Forgets what Bullet keeps from earlier play (broadphase tree and ids, cached pairs and
    /// their contact points, the solver's seed, the order objects entered in): every object
    /// leaves and re-enters in registration order. Afterwards the world steps as a world built afresh
    /// with the same objects would, so a level plays the same whatever was played before it.
    void ForgetHistory();
    /// FNV-1a over the exact bits of the dynamic bodies' poses and velocities, in the order given
    /// (missing ones count too; kinematic ones, which follow the animation, do not): equal only
    /// when two runs hold them in the same state.
    static uint32_t StateChecksum(const std::vector<Ref<Rigidbody>>& bodies);
    size_t colliderCount() const { return m_colliders.size(); }

private:
    struct PairKey {
        ObjectHandle a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct FoundPair {
        PairKey key;
        bool trigger = false;
        ContactPoint contactA;            ///< as seen from a (normal towards a)
        Vector3 relativeVelocityA{0.0f};  ///< velocity of b relative to a
    };

    void ResolveStructure();
    void SyncStandalone(Collider& c);
    void SyncBody(Rigidbody& b);
    void CreateStandalone(Collider& c, int kind);
    void DestroyStandalone(Collider& c);
    void RebuildStandaloneShape(Collider& c);
    void RefreshFilter(btCollisionObject& o, int layer);
    void SyncJoints();
    void DestroyConstraint(Joint& j);
    void Gather(bool firstSubstep);
    void WriteBack();
    void PredictContacts();
    void Dispatch();
    void SendCollision(Collider& self, Collider& other, const ContactPoint& contact, const Vector3& relVel);
    void SendTrigger(Collider& self, Collider& other);
    void CollectTargets(Collider& self);
    int DesiredKind(const Collider& c) const;

    Engine& m_engine;
    int m_systemId = 0;
    PhysicsSettings m_settings;
    uint32_t m_layerMasks[32];

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> m_capsuleBox, m_boxCapsule;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::vector<Collider*> m_colliders;  ///< registration order
    std::vector<Rigidbody*> m_bodies;    ///< registration order
    std::vector<Joint*> m_joints;        ///< registration order
    std::vector<Rigidbody*> m_writeOrder;
    std::vector<std::vector<Collider*>> m_memberScratch;
    bool m_structureDirty = false;
    bool m_stepping = false;

    std::vector<FoundPair> m_found;       ///< this fixed step, first sighting of each pair
    std::vector<PairKey> m_touching;      ///< in the latest substep
    std::vector<PairKey> m_lastTouching;  ///< in the substep before it
    std::vector<PairKey> m_prevTouching;  ///< at the end of the previous fixed step
    std::vector<FoundPair> m_events;
    std::vector<ObjectHandle> m_targets;
};

}  // namespace rd
