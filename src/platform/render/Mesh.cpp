/*
 * Edits triangle meshes on the CPU and manages the freeing and remaking of their arrays. Drop
 * records the element counts and frees storage, and PrepareUpload runs the stored rebuild function
 * to fill the arrays again. FinishUpload drops them after an upload if KeepOnDeviceOnly asked for
 * it, while ReleaseArrays does so on request. The version counter tells the device when data
 * differs, so a rebuild of the same data must leave it as it was.
 */
#include "platform/render/Mesh.h"

namespace rd {

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return int(i);
    return -1;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    m_bounds = Bounds::FromMinMax(mn, mx);
    MarkChanged();
}

// The cross product's length is twice the triangle's area, so summing the raw products weights
// each face by size: a face of area 2 adds a vector of length 4, one of area 0.5 a vector of
// length 1.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        float len = glm::length(n);
        // Vertices used by no triangle, or only by degenerate ones, have a sum near zero; they get
        // an up vector instead of a division by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const Matrix4& m) {
    // Either mesh may have let its arrays go, and reading them then would append to, or copy from,
    // empty vectors.
    PrepareUpload();
    other.PrepareUpload();
    uint32_t base = uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under non-uniform scale.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    bool anyColors = !colors.empty() || !other.colors.empty();
    // Empty colours mean white, so existing vertices are filled in before coloured ones follow;
    // otherwise the new colours would land on the old vertices.
    if (anyColors && colors.size() < vertices.size()) colors.resize(vertices.size(), Color::White());
    for (int i = 0; i < other.vertexCount(); ++i) {
        vertices.push_back(Vector3(m * Vector4(other.vertices[size_t(i)], 1.0f)));
        Vector3 n = size_t(i) < other.normals.size() ? nm * other.normals[size_t(i)] : Vector3(0, 1, 0);
        float len = glm::length(n);
        normals.push_back(len > 1e-12f ? n / len : Vector3(0, 1, 0));
        uv.push_back(size_t(i) < other.uv.size() ? other.uv[size_t(i)] : Vector2(0.0f));
        if (anyColors)
            colors.push_back(size_t(i) < other.colors.size() ? other.colors[size_t(i)] : Color::White());
    }
    // A mirroring transform flips the winding.
    bool flip = glm::determinant(glm::mat3(m)) < 0;
    // Indices are shifted past the vertices already here: with base 4, triangle 0, 1, 2 becomes 4,
    // 5, 6, or 4, 6, 5 when mirrored.
    for (size_t i = 0; i + 2 < other.triangles.size(); i += 3) {
        triangles.push_back(base + other.triangles[i]);
        triangles.push_back(base + other.triangles[i + (flip ? 2 : 1)]);
        triangles.push_back(base + other.triangles[i + (flip ? 1 : 2)]);
    }
    blendShapes.clear();
    // Only the new vertices grow the bounds: meshes built from many appended pieces would
    // otherwise rescan everything appended so far on each call.
    if (base == 0 || vertices.size() == base) {
        RecalculateBounds();
        return;
    }
    Vector3 mn = m_bounds.min(), mx = m_bounds.max();
    for (size_t i = base; i < vertices.size(); ++i) {
        mn = glm::min(mn, vertices[i]);
        mx = glm::max(mx, vertices[i]);
    }
    m_bounds = Bounds::FromMinMax(mn, mx);
    MarkChanged();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    blendShapes.clear();
    m_bounds = Bounds();
    MarkChanged();
}

void Mesh::TakeArrays(Mesh& other) {
    vertices = std::move(other.vertices);
    normals = std::move(other.normals);
    uv = std::move(other.uv);
    colors = std::move(other.colors);
    triangles = std::move(other.triangles);
    blendShapes = std::move(other.blendShapes);
    other.Clear();
    MarkChanged();
}

void Mesh::KeepOnDeviceOnly(std::function<void(Mesh&)> rebuild, bool keepPositions) {
    PrepareUpload();
    m_rebuild = std::move(rebuild);
    m_freedByDevice = m_rebuild != nullptr;
    m_keepPositions = keepPositions;
}

void Mesh::RemakeWhenNeeded(std::function<void(Mesh&)> rebuild) {
    PrepareUpload();
    m_rebuild = std::move(rebuild);
    m_freedByDevice = false;
}

bool Mesh::ReleaseArrays() {
    if (!m_rebuild || dynamic) return false;
    if (!m_dropped) {
        Drop(false);
    } else if (m_positionsKept) {
        // The arrays were dropped earlier with positions and triangles held back, so only these
        // two remain to be freed.
        std::vector<Vector3>().swap(vertices);
        std::vector<uint32_t>().swap(triangles);
        m_positionsKept = false;
    }
    return true;
}

// The device sees meshes as const; the arrays it puts back and frees are the object's own
// storage, never a const object's (meshes are made with make_shared).
void Mesh::PrepareUpload() const {
    if (!m_dropped) return;
    Mesh& self = const_cast<Mesh&>(*this);
    // Cleared before the rebuild runs, because the rebuild may call methods such as Append that
    // call PrepareUpload on this mesh again; with the flag still set that would recurse.
    self.m_dropped = false;
    self.m_positionsKept = false;
    const Bounds bounds = m_bounds;
    const uint32_t version = m_version;
    if (m_rebuild) m_rebuild(self);
    // The rebuild may have changed bounds and version through the usual edit methods. Restoring
    // both keeps bounds set by hand and stops the same data from counting as a change.
    self.m_bounds = bounds;
    self.m_version = version;
}

void Mesh::FinishUpload() const {
    if (!m_freedByDevice || m_dropped || dynamic) return;
    Drop(m_keepPositions && vertices.size() <= keptPositionVertices);
}

void Mesh::Drop(bool keepPositions) const {
    Mesh& self = const_cast<Mesh&>(*this);
    // The counts must be taken before the arrays are freed, since vertexCount and its siblings
    // report them while the mesh is dropped.
    self.m_keptVertices = int(vertices.size());
    self.m_keptIndices = int(triangles.size());
    self.m_keptShapes = int(blendShapes.size());
    if (!keepPositions) {
        // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
        std::vector<Vector3>().swap(self.vertices);
        std::vector<uint32_t>().swap(self.triangles);
    }
    std::vector<Vector3>().swap(self.normals);
    std::vector<Vector2>().swap(self.uv);
    std::vector<Color>().swap(self.colors);
    std::vector<BlendShape>().swap(self.blendShapes);
    self.m_dropped = true;
    self.m_positionsKept = keepPositions;
}

}  // namespace rd
