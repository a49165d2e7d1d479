#pragma once
// Triangle geometry: per-vertex positions, normals, uvs and colours, a triangle index list and
// optional blend shapes (per-vertex position and normal offsets at full weight). Edit the arrays,
// then call RecalculateBounds (and MarkChanged if the mesh was already drawn).
#include <cstdint>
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

private:
    Bounds m_bounds;
    uint32_t m_version = 1;
    mutable GpuResourcePtr m_gpu;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace rd
