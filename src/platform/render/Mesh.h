#pragma once
// Triangle geometry: per-vertex positions, normals, uvs and colours, a triangle index list and
// optional blend shapes (per-vertex position and normal offsets at full weight). Edit the arrays,
// then call RecalculateBounds (and MarkChanged if the mesh was already drawn). A mesh only drawn
// (a merged one, say) can leave its arrays to the device: KeepOnDeviceOnly.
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

    int vertexCount() const { return int(vertices.size()); }
    int blendShapeCount() const { return int(blendShapes.size()); }
    int GetBlendShapeIndex(const std::string& shapeName) const;
    const Bounds& bounds() const { return m_bounds; }
    void SetBounds(const Bounds& b) { m_bounds = b; }
    void RecalculateBounds();
    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// Appends `other` transformed by `m` (normals by its inverse transpose); blend shapes are dropped.
    void Append(const Mesh& other, const Matrix4& m);
    void Clear();

    /// Tells the device to upload again.
    void MarkChanged() { ++m_version; }
    uint32_t version() const { return m_version; }
    GpuResourcePtr& gpu() const { return m_gpu; }

    /// The device frees the arrays once it holds its own copy; `rebuild` makes the same arrays
    /// again whenever the device needs them once more (a new GL context, a MarkChanged). Bounds
    /// stay; nothing but the device may read the arrays after the first draw. Null keeps them.
    void KeepOnDeviceOnly(std::function<void(Mesh&)> rebuild);
    bool holdsArrays() const { return !m_dropped; }
    /// For the device: before an upload (puts dropped arrays back) and after one.
    void PrepareUpload() const;
    void FinishUpload() const;

private:
    Bounds m_bounds;
    std::function<void(Mesh&)> m_rebuild;
    bool m_dropped = false;
    uint32_t m_version = 1;
    mutable GpuResourcePtr m_gpu;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace rd
