#pragma once
// Base of everything drawn with a mesh and materials. A renderer draws its mesh once per
// material. sharedMaterial(s) may be shared with other renderers; material() gives this renderer
// its own copy on first use (and from then on sharedMaterial is that copy), so per-instance
// values like _Fill or _CutoutPos never leak to other objects.
// Visibility: isVisible is true while at least one camera's frustum (and culling mask) took the
// renderer in the last frame; changes are reported to VisibilityListener components.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace rd {

class Mesh;
struct StaticBatch;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    const MaterialPtr& sharedMaterial() const;
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    /// This renderer's own copy of its first material (made on first use); null without one.
    Material* material();
    /// Own copies of every material.
    std::vector<Material*> materials();
    /// The same own copies in place, without a new list (entries may be null): for per-frame use.
    const std::vector<MaterialPtr>& instancedMaterials();

    bool isVisible() const { return m_visible; }
    /// World-space box around the drawn mesh.
    Bounds bounds() const;
    /// The mesh drawn this frame (null: nothing to draw).
    virtual const Mesh* drawMesh() const = 0;
    /// A mesh with drawMesh's box that costs no work to get (a deformed mesh's source), for
    /// bounds and for culling.
    virtual const Mesh* boxMesh() const { return drawMesh(); }
    /// Whether drawMeshAt depends on the size shown (most renderers' does not, and their size is
    /// not worked out).
    virtual bool hasLowDetail() const { return false; }
    /// The mesh drawn where the renderer's bounds show `pixels` tall; a shadow map asks with 0.
    virtual const Mesh* drawMeshAt(float pixels) const {
        (void)pixels;
        return drawMesh();
    }
    /// Scenery seen from one side of a plane only (local space; the normal points to that side):
    /// a window on a building's wall is hidden by the building from behind the wall. Cameras
    /// behind the plane leave it out, unless they look along it: `grazing` is how far behind it
    /// it still shows, per metre of the camera's distance to its centre (what stands out of the
    /// plane can show past the building's edge). Its shadow is cast as before.
    void SetShownFrom(const Vector3& normal, const Vector3& point, float grazing = 0.0f);
    /// Whether a camera at `eye` looking along `forward` sees its side (always, without a plane);
    /// an orthographic one by its direction alone. `bounds` are the renderer's.
    bool ShownTo(const Vector3& eye, const Vector3& forward, bool perspective, const Bounds& bounds) const;
    /// That plane in world space: its unit normal, and in w its offset along it (all zero
    /// without one).
    Vector4 ShownPlane() const;
    /// The drawn mesh, shared (null where the renderer cannot share it: a deformed copy).
    virtual std::shared_ptr<Mesh> sharedDrawMesh() const { return nullptr; }
    bool isPartOfStaticBatch() const { return m_batch != nullptr; }
    /// The merged mesh its group is drawn from (null when not batched).
    const Mesh* staticBatchMesh() const;

    /// Enabled renderers on active objects.
    static const std::vector<Renderer*>& all();

    void OnEnable() override;
    void OnDisable() override;
    void CopySettingsTo(Component& other) const override;

private:
    friend class RenderModule;
    friend class RenderRegistry;
    friend class StaticBatching;

    std::vector<MaterialPtr> m_materials;
    std::vector<bool> m_instanced;
    bool m_visible = false;
    bool m_hasShownFrom = false;
    Vector3 m_shownNormal{0.0f}, m_shownPoint{0.0f};
    float m_shownGrazing = 0.0f;
    int m_seenFrame = -1;                   ///< render frame in which a camera last took it
    uint32_t m_placedVersion = UINT32_MAX;  ///< its transform's version when last seen to change
    int m_placedFrame = 0;                  ///< render frame in which that was
    size_t m_index = 0;
    std::shared_ptr<StaticBatch> m_batch;
    uint32_t m_batchSlot = 0;
};

}  // namespace rd
