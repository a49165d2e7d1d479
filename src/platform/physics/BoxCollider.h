#pragma once
#include "platform/physics/Collider.h"

namespace rd {

class BoxCollider : public Collider {
public:
    /// Centre in the object's local space (scaled with it).
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& c);
    /// Full size in the object's local space.
    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& s);

    void CopySettingsTo(Component& other) const override;

protected:
    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale, bool convex) const override;

private:
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
};

}  // namespace rd
