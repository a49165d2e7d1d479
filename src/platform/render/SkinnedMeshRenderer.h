#pragma once
// A renderer whose mesh deforms by blend-shape weights (0..100 each; 100 adds a shape's full
// offsets). The deformed copy is rebuilt only when a weight changes.
// It may have a lower-detail mesh (the same shape with fewer triangles and the same blend
// shapes), made the first time it is drawn: drawn into shadow maps, and in a view while the
// renderer shows fewer than lowDetailBelowPixels tall. The weights deform whichever is drawn.
#include <functional>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace rd {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(MeshPtr mesh, MaterialPtr material);

    const MeshPtr& sharedMesh() const { return m_mesh; }
    /// Drops the lower-detail mesh and its recipe: they belonged to the old mesh.
    void SetSharedMesh(MeshPtr mesh);
    /// Clamped to 0..100; out-of-range indices are ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    /// `make` gives the lower-detail mesh (called once, when first needed; null: none);
    /// `belowPixels` is the projected height under which a view draws it.
    void SetLowDetailMesh(std::function<MeshPtr()> make, float belowPixels);
    float lowDetailBelowPixels() const { return m_lowBelowPixels; }
    /// Null until it is first drawn.
    const MeshPtr& lowDetailMesh() const { return m_low; }

    const Mesh* drawMesh() const override;
    /// The shared mesh: a deformed copy keeps its box.
    const Mesh* boxMesh() const override { return m_mesh.get(); }
    bool hasLowDetail() const override { return m_mesh && (m_makeLow || m_low); }
    const Mesh* drawMeshAt(float pixels) const override;
    void CopySettingsTo(Component& other) const override;

private:
    struct Baked {
        std::unique_ptr<Mesh> mesh;
        bool dirty = false;
    };
    const Mesh* Deformed(const Mesh& src, Baked& baked) const;
    void Bake(const Mesh& src, Baked& baked) const;

    MeshPtr m_mesh;
    std::vector<float> m_weights;
    mutable Baked m_baked, m_bakedLow;
    mutable std::function<MeshPtr()> m_makeLow;
    mutable MeshPtr m_low;
    float m_lowBelowPixels = 0;
};

}  // namespace rd
