#pragma once
// Triangle geometry: per-vertex positions, normals, uvs and colours, a triangle index list and
// optional blend shapes (per-vertex position and normal offsets at full weight). Edit the arrays,
// then call RecalculateBounds (and MarkChanged if the mesh was already drawn). A mesh only drawn
// (a merged one, say) can leave its arrays to the device: KeepOnDeviceOnly; one made by a recipe
// can free them while nobody reads them: RemakeWhenNeeded, then ReleaseArrays. Whoever reads the
// arrays of a mesh that may have let them go calls PrepareUpload first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/GpuResource.h"

namespace rd {

struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions;  ///< added at weight 100
    std::vector<Vector3> deltaNormals;
    /// Empty: delta i moves vertex i. Else delta k moves vertex vertices[k] (a shape that
    /// moves few vertices stores only those).
    std::vector<uint32_t> vertices;
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;  ///< empty means white
    std::vector<uint32_t> triangles;
    std::vector<BlendShape> blendShapes;
    /// Uploaded anew every time it changes (particles, baked blend shapes).
    bool dynamic = false;

    /// Also while the arrays are let go: the counts they have when made again.
    int vertexCount() const { return m_dropped ? m_keptVertices : int(vertices.size()); }
    int indexCount() const { return m_dropped ? m_keptIndices : int(triangles.size()); }
    int blendShapeCount() const { return m_dropped ? m_keptShapes : int(blendShapes.size()); }
    int GetBlendShapeIndex(const std::string& shapeName) const;
    const Bounds& bounds() const { return m_bounds; }
    void SetBounds(const Bounds& b) { m_bounds = b; }
    void RecalculateBounds();
    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// Appends `other` transformed by `m` (normals by its inverse transpose); blend shapes are dropped.
    void Append(const Mesh& other, const Matrix4& m);
    void Clear();
    /// Takes `other`'s arrays (and blend shapes) in place of its own; `other` is left empty.
    void TakeArrays(Mesh& other);

    /// Tells the device to upload again.
    void MarkChanged() { ++m_version; }
    uint32_t version() const { return m_version; }
    GpuResourcePtr& gpu() const { return m_gpu; }

    /// The device frees the arrays once it holds its own copy; `rebuild` makes the same arrays
    /// again whenever the device needs them once more (a new GL context, a MarkChanged). Bounds
    /// stay; nothing but the device may read the arrays after the first draw, except that a mesh
    /// of at most keptPositionVertices vertices keeps its positions and triangles when
    /// `keepPositions` (the shadow-caster merge reads those every frame). Null keeps them.
    void KeepOnDeviceOnly(std::function<void(Mesh&)> rebuild, bool keepPositions = true);
    /// `rebuild` makes the same arrays again, so ReleaseArrays may free them; once made again
    /// they are kept (the device does not free them).
    void RemakeWhenNeeded(std::function<void(Mesh&)> rebuild);
    /// Frees the arrays now if a rebuild can make them again (false: kept). Bounds and counts stay.
    bool ReleaseArrays();
    bool holdsArrays() const { return !m_dropped; }
    /// The positions and triangles are there (all arrays, or those kept by KeepOnDeviceOnly).
    bool holdsPositions() const { return !m_dropped || m_positionsKept; }
    /// Puts let-go arrays back (for the device before an upload, and for any other reader).
    void PrepareUpload() const;
    /// For the device, after an upload.
    void FinishUpload() const;
    /// The largest mesh KeepOnDeviceOnly keeps positions of (RenderModule merges casters up to
    /// mergedCasterVertices; one that kept none is made again for it).
    static inline size_t keptPositionVertices = 4096;

private:
    void Drop(bool keepPositions) const;

    Bounds m_bounds;
    std::function<void(Mesh&)> m_rebuild;
    bool m_freedByDevice = false;  ///< KeepOnDeviceOnly: freed after each upload
    bool m_keepPositions = false;
    bool m_dropped = false;
    bool m_positionsKept = false;
    int m_keptVertices = 0;
    int m_keptIndices = 0;
    int m_keptShapes = 0;
    uint32_t m_version = 1;
    mutable GpuResourcePtr m_gpu;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace rd
