/*
 * Moves an upright capsule through the world by sweeping it and sliding along what it hits.
 * SimpleMove turns a speed and gathered gravity into a displacement for Move, which runs Slide for
 * each leg of the motion and then shifts the transform by the net result. Slide and Probe change
 * no members; Move stores the grounded state, flags and velocity. SimpleMove reads the grounded
 * state of the previous Move to choose between falling and staying pressed to the ground.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace rd {
namespace {
constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-5f;  // m
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
}  // namespace

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

// Fall speed gathered before a disable must not carry over into the first SimpleMove afterwards.
void CharacterController::OnEnable() {
    Collider::OnEnable();
    m_fallSpeed = 0;
}

void CharacterController::SetHeight(float h) {
    m_height = std::abs(h);
    MarkShapeDirty();
}
void CharacterController::SetRadius(float r) {
    m_radius = std::abs(r);
    MarkShapeDirty();
}
void CharacterController::SetCenter(const Vector3& c) {
    m_center = c;
    MarkShapeDirty();
}
// Needs no shape rebuild: Slide and Probe read the limit afresh on each sweep.
void CharacterController::SetSlopeLimit(float degrees) {
    m_slopeLimit = std::clamp(degrees, 0.0f, 180.0f);
}
void CharacterController::SetStepOffset(float m) {
    m_stepOffset = std::max(m, 0.0f);
}
void CharacterController::SetSkinWidth(float m) {
    m_skinWidth = std::max(m, 0.0001f);
}

void CharacterController::CopySettingsTo(Component& other) const {
    Collider::CopySettingsTo(other);
    if (auto* o = dynamic_cast<CharacterController*>(&other)) {
        o->SetHeight(m_height);
        o->SetRadius(m_radius);
        o->SetCenter(m_center);
        o->SetSlopeLimit(m_slopeLimit);
        o->SetStepOffset(m_stepOffset);
        o->SetSkinWidth(m_skinWidth);
    }
}

std::unique_ptr<ColliderShape> CharacterController::CreateShape(const Vector3& scale, bool) const {
    // A capsule has one radius, so the larger horizontal scale wins; the floor keeps it from
    // vanishing at zero scale.
    float r = std::max(m_radius * std::max(std::abs(scale.x), std::abs(scale.z)), 0.01f);
    float h = m_height * std::abs(scale.y);
    auto cs = std::make_unique<ColliderShape>();
    // Bullet's capsule height excludes the caps: radius 0.5 and height 2 give a middle part of 1.
    // With no middle part left, a sphere stands in.
    if (h > 2 * r)
        cs->shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
    else
        cs->shape = std::make_unique<btSphereShape>(r);
    cs->offset = btTransform(btQuaternion::getIdentity(), ToBt(m_center * scale));
    cs->volume = 0;
    return cs;
}

// Advances pos by delta, turning the remainder along each surface hit, and adds to flags without
// clearing them. Motion still left after kMaxSlides hits is dropped.
Vector3 CharacterController::Slide(PhysicsWorld& world, const btConvexShape& shape, Vector3 pos,
                                   Vector3 delta, bool vertical, uint32_t& flags) const {
    const float walkable = std::cos(m_slopeLimit * kDeg2Rad);
    const uint32_t mask = world.LayerCollisionMask(gameObject().layer());
    for (int i = 0; i < kMaxSlides; ++i) {
        float dist = glm::length(delta);
        if (dist < kMinMove) break;
        Vector3 dir = delta / dist;
        // Looks a skin width further, so a move that would end touching a surface still sees it.
        const float reach = dist + m_skinWidth;
        SweepHit hit;
        if (!world.SweepStatic(shape, pos, pos + dir * reach, m_object.get(), mask, hit)) {
            pos += delta;
            break;
        }
        // Stop a skin width short along the normal, not along the motion.
        float approach = std::max(-glm::dot(dir, hit.normal), 0.05f);
        // Dividing by approach turns a clearance along the normal into one along the motion: a
        // 0.08 skin needs 0.08 head-on but about 0.113 at 45 degrees. The 0.05 floor caps this at
        // 20 skin widths for grazing hits.
        float gap = hit.fraction * reach - m_skinWidth / approach;
        if (gap >= dist) {
            pos += delta;
            break;
        }
        // Already nearer than the skin width, gap is negative; the capsule then stays put instead
        // of backing away.
        float travel = std::max(gap, 0.0f);
        pos += dir * travel;
        Vector3 rest = dir * (dist - travel);
        if (hit.normal.y >= walkable) {
            // Landing ends the fall here, otherwise the unused drop would slide the capsule down a
            // walkable slope.
            if (vertical && dir.y < 0) {
                flags |= CollisionBelow;
                break;
            }
        } else if (hit.normal.y <= -walkable) {
            flags |= CollisionAbove;
            if (vertical) break;
        } else {
            flags |= CollisionSides;
        }
        // Drops the part of the remainder along the normal: (1, 0, 0) against normal (-0.707,
        // 0.707, 0) becomes about (0.5, 0.5, 0).
        delta = rest - hit.normal * glm::dot(rest, hit.normal);
        // A horizontal slide never turns into a climb of a steep face.
        if (!vertical && hit.normal.y < walkable) delta.y = std::min(delta.y, 0.0f);
    }
    return pos;
}

bool CharacterController::Probe(PhysicsWorld& world, const btConvexShape& shape, const Vector3& pos) const {
    SweepHit hit;
    // The default skin gives 0.17, enough to reach a 45 degree slope, where resting a skin width
    // off along the normal leaves about 0.113 vertically.
    const float depth = 2 * m_skinWidth + 0.01f;
    const uint32_t mask = world.LayerCollisionMask(gameObject().layer());
    if (!world.SweepStatic(shape, pos, pos - Vector3(0, depth, 0), m_object.get(), mask, hit)) return false;
    return hit.normal.y >= std::cos(m_slopeLimit * kDeg2Rad);
}

uint32_t CharacterController::Move(const Vector3& displacement) {
    Engine* engine = Engine::I();
    PhysicsWorld* world = engine && isActiveAndEnabled() ? &engine->GetModule<PhysicsWorld>() : nullptr;
    if (!world) {
        Log::Warning("CharacterController.Move called on inactive controller '" + gameObject().name() + "'.");
        return CollisionNone;
    }
    // PhysicsWorld keeps the collision object, so the object, its shape and the start position are
    // read only after this.
    world->SyncTransforms();
    if (!m_object) return CollisionNone;
    // The cast holds because CreateShape makes only capsules and spheres, both convex.
    const auto& shape = static_cast<const btConvexShape&>(*m_object->getCollisionShape());

    Transform& t = transform();
    const Vector3 start = FromBt(m_object->getWorldTransform().getOrigin());
    Vector3 pos = start;
    uint32_t flags = CollisionNone;

    Vector3 horizontal(displacement.x, 0, displacement.z);
    float rise = 0;
    if (m_stepOffset > 0 && glm::length(horizontal) > kMinMove) {
        // Bumping the head while stepping up is not reported to the caller.
        uint32_t ignored = 0;
        Vector3 up = Slide(*world, shape, pos, Vector3(0, m_stepOffset, 0), true, ignored);
        // The rise actually achieved, which a low ceiling can cut short; the vertical leg takes
        // back exactly this much.
        rise = up.y - pos.y;
        pos = up;
    }
    pos = Slide(*world, shape, pos, horizontal, false, flags);
    pos = Slide(*world, shape, pos, Vector3(0, displacement.y - rise, 0), true, flags);

    Vector3 moved = pos - start;
    // Applied as an offset because pos is the collision object's origin, which the collider's
    // centre can shift from the transform's position.
    t.SetPosition(t.position() + moved);
    world->UpdateStandalonePose(*this);
    m_grounded = (flags & CollisionBelow) != 0 || Probe(*world, shape, pos);
    m_flags = flags;
    float dt = Time::deltaTime();
    m_velocity = dt > 0 ? moved / dt : Vector3(0.0f);
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    Engine* engine = Engine::I();
    float g = engine ? engine->GetModule<PhysicsWorld>().gravity().y : PhysicsSettings{}.gravity.y;
    m_fallSpeed = m_grounded ? 0.0f : m_fallSpeed + g * dt;
    // On the ground, a skin width of downward push keeps contact. In the air, gravity -10 and a
    // 0.02 s frame give -0.2 m/s and a 0.004 m drop on the first frame.
    Move(Vector3(speed.x * dt, m_fallSpeed * dt - (m_grounded ? m_skinWidth : 0.0f), speed.z * dt));
    return m_grounded;
}

}  // namespace rd
