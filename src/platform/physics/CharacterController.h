#pragma once
// A capsule mover for a walking character, on Bullet convex sweeps. It collides with static and
// kinematic solids only (never triggers or dynamic bodies); as a kinematic capsule it still
// pushes dynamic bodies, enters triggers and is hit by ray casts. The capsule stays upright.
// Move(displacement), in this order:
//   1. rise by stepOffset (if moving sideways and there is room) so low steps are climbed;
//   2. slide the horizontal part along what it hits (up to 4 planes);
//   3. move the vertical part minus the rise; landing on a surface no steeper than slopeLimit
//      sets CollisionBelow, a steeper one slides;
//   4. isGrounded := CollisionBelow, or a walkable surface within 2 skin widths + 0.01 below.
// A capsule that walks off an edge therefore reads not grounded in the first Move without ground.
#include "platform/physics/Collider.h"

class btConvexShape;

namespace rd {

class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    float height() const { return m_height; }
    void SetHeight(float h);
    float radius() const { return m_radius; }
    void SetRadius(float r);
    /// Capsule centre in the object's local space.
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& c);
    /// Steepest walkable slope, degrees.
    float slopeLimit() const { return m_slopeLimit; }
    void SetSlopeLimit(float degrees);
    /// Tallest step climbed while walking, m.
    float stepOffset() const { return m_stepOffset; }
    void SetStepOffset(float m);
    /// Gap kept between the capsule and what it touches, m.
    float skinWidth() const { return m_skinWidth; }
    void SetSkinWidth(float m);

    /// Moves by `displacement` (world units), sliding along surfaces. Returns CollisionFlags.
    uint32_t Move(const Vector3& displacement);
    /// Moves at `speed` (m/s, y ignored) for this frame's delta time, with gravity. Returns isGrounded.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return m_grounded; }
    uint32_t collisionFlags() const { return m_flags; }
    /// Displacement of the last Move divided by that frame's delta time (m/s).
    const Vector3& velocity() const { return m_velocity; }

    void CopySettingsTo(Component& other) const override;

protected:
    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale, bool convex) const override;
    bool JoinsCompound() const override { return false; }
    bool IsSelfMoving() const override { return true; }
    void OnEnable() override;

private:
    Vector3 Slide(PhysicsWorld& world, const btConvexShape& shape, Vector3 pos, Vector3 delta, bool vertical,
                  uint32_t& flags) const;
    bool Probe(PhysicsWorld& world, const btConvexShape& shape, const Vector3& pos) const;

    float m_height = 2.0f;
    float m_radius = 0.5f;
    Vector3 m_center{0.0f};
    float m_slopeLimit = 45.0f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.08f;

    bool m_grounded = false;
    uint32_t m_flags = 0;
    Vector3 m_velocity{0.0f};
    float m_fallSpeed = 0;  ///< m/s, SimpleMove's accumulated gravity
};

}  // namespace rd
