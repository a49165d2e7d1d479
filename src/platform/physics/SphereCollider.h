#pragma once
#include "platform/physics/Collider.h"

namespace rd {

/// A sphere; under non-uniform scale its radius follows the largest axis.
class SphereCollider : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& c);
    float radius() const { return m_radius; }
    void SetRadius(float r);

    void CopySettingsTo(Component& other) const override;

protected:
    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale, bool convex) const override;

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace rd
