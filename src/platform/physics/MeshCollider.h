#pragma once
// A triangle mesh (static geometry) or its convex hull (`convex`, needed under a moving body;
// a non-convex mesh under a body is used as its hull, with a warning).
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMesh.h"

namespace rd {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const PhysicsMesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);
    /// Convenience: a mesh from positions and triangle indices.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    bool convex() const { return m_convex; }
    void SetConvex(bool value);

    void CopySettingsTo(Component& other) const override;

protected:
    std::unique_ptr<ColliderShape> CreateShape(const Vector3& scale, bool convex) const override;

private:
    std::shared_ptr<const PhysicsMesh> m_mesh;
    bool m_convex = false;
};

}  // namespace rd
