#pragma once
// A renderer whose mesh deforms by blend-shape weights (0..100 each; 100 adds a shape's full
// offsets). The deformed copy is rebuilt only when a weight changes.
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace rd {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(MeshPtr mesh, MaterialPtr material);

    const MeshPtr& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(MeshPtr mesh);
    /// Clamped to 0..100; out-of-range indices are ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    const Mesh* drawMesh() const override;
    void CopySettingsTo(Component& other) const override;

private:
    void Bake() const;

    MeshPtr m_mesh;
    std::vector<float> m_weights;
    mutable std::unique_ptr<Mesh> m_baked;
    mutable bool m_dirty = false;
};

}  // namespace rd
