#pragma once
// Static access to the physics world of the running engine: gravity, the layer collision
// matrix and ray queries. Queries see the scene graph as it is at the call.
#include <limits>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace rd {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t AllLayers = ~0u;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    /// Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (default true).
    static bool queriesHitTriggers;

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Nearest hit along the ray within maxDistance on the layers of layerMask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Same, into a caller's vector (no allocation once it has grown).
    static void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                           float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Pushes pending transform changes into the simulation now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace rd
