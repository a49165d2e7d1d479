#pragma once
// Small value types shared by the physics components and queries.
#include <cstdint>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace rd {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// How AddForce/AddTorque turn their argument into motion.
enum class ForceMode {
    Force,           ///< N, applied over the next fixed step (mass-dependent)
    Acceleration,    ///< m/s², applied over the next fixed step (mass-independent)
    Impulse,         ///< N·s, an instant change of momentum
    VelocityChange,  ///< m/s, an instant change of velocity (mass-independent)
};

enum class CollisionDetectionMode {
    Discrete,    ///< poses sampled once per substep
    Continuous,  ///< swept-sphere motion clamping for fast bodies
};

/// Bit flags, values as the usual game engines number them.
enum RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

enum class QueryTriggerInteraction {
    UseGlobal,  ///< follow Physics::queriesHitTriggers
    Ignore,
    Collide,
};

/// What a CharacterController::Move touched, as bit flags.
enum CollisionFlags : uint32_t {
    CollisionNone = 0,
    CollisionSides = 1u << 0,
    CollisionAbove = 1u << 1,
    CollisionBelow = 1u << 2,
};

struct ContactPoint {
    Vector3 point{0.0f};   ///< world space, midway between the two surfaces
    Vector3 normal{0.0f};  ///< unit, pointing from the other collider towards this one
    float separation = 0;  ///< negative when penetrating
};

/// What OnCollisionEnter receives. Transient: valid during the callback only.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's attached body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// Velocity of the other body relative to this one at the contact, just before the
    /// substep in which the pair first touched (m/s).
    Vector3 relativeVelocity{0.0f};
    ContactPoint contact;
    int contactCount = 1;

    const ContactPoint& GetContact(int) const { return contact; }
};

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0;  ///< from the ray's origin, world units
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

}  // namespace rd
