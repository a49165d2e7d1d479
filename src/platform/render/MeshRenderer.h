#pragma once
// Draws the mesh of the MeshFilter on its object (or, when it has none, the mesh set here).
#include "platform/core/Object.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace rd {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : m_mesh(std::move(mesh)) {
        SetSharedMaterial(std::move(material));
    }

    const Mesh* drawMesh() const override;
    /// The same mesh, shared (to keep it alive).
    MeshPtr sharedDrawMesh() const override;
    /// The mesh set on the renderer itself (used when the object has no MeshFilter).
    void SetMesh(MeshPtr mesh) { m_mesh = std::move(mesh); }
    void CopySettingsTo(Component& other) const override;

private:
    MeshPtr m_mesh;
    mutable Ref<MeshFilter> m_filter;
    // The object's components when it was last found to have no filter (count and newest id):
    // drawn every frame, a renderer without one does not search again until they change.
    mutable size_t m_missCount = 0;
    mutable uint64_t m_missNewest = 0;
};

}  // namespace rd
