/*
 * Declares a collider described by a centre, a radius, a full height and an axis index, from which
 * CreateShape builds the Bullet shape at a given world scale.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace rd {

/// A capsule along one local axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    // Unscoped, so a value converts directly to the int that direction() returns.
    enum Direction { X = 0, Y = 1, Z = 2 };

    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& c);
    float radius() const { return m_radius; }
    void SetRadius(float r);
    float height() const { return m_height; }
    void SetHeight(float h);
    int direction() const { return m_direction; }
    void SetDirection(int axis);

    void CopySettingsTo(Component& other) const override;

protected:
    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale, bool convex) const override;

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = Y;
};

}  // namespace rd
