/*
 * Static front end that passes physics calls on to the engine's PhysicsWorld module. Each call
 * looks the world up afresh and stores nothing between calls, apart from the global trigger flag.
 * Without an engine, setters do nothing and queries report no hit.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace rd {

bool Physics::queriesHitTriggers = true;

namespace {

PhysicsWorld* World() {
    Engine* e = Engine::I();
    return e ? &e->GetModule<PhysicsWorld>() : nullptr;
}

// Collide includes triggers whatever the global flag says, and UseGlobal follows the flag at the
// time of the call. Any other value leaves triggers out.
bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* w = World();
    // Without an engine this reports the default from PhysicsSettings, not zero.
    return w ? w->gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = World();
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, HitTriggers(triggers));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    // The null hit pointer asks only whether something was struck, with no details filled in.
    return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, HitTriggers(triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // Allocates a new vector on each call; frequent callers can pass their own to the overload
    // below and reuse its storage.
    RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the world lookup, so old hits don't survive when there is no engine.
    results.clear();
    if (PhysicsWorld* w = World())
        w->RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(triggers), results);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World()) w->SyncTransforms();
}

}  // namespace rd
