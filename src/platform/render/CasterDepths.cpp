#include "platform/render/CasterDepths.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace rd {

TexelRect CasterDepths::RectOf(const std::vector<DrawItem>& casters, const Matrix4& viewProjection,
                               int size) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const DrawItem& item : casters) {
        const Bounds& b = item.mesh->bounds();
        const Matrix4 m = viewProjection * item.model;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                corner & 4 ? b.max().z : b.min().z);
            const Vector4 clip = m * Vector4(local, 1.0f);
            const float u = (clip.x / clip.w * 0.5f + 0.5f) * float(size);
            const float v = (clip.y / clip.w * 0.5f + 0.5f) * float(size);
            x0 = std::min(x0, u);
            y0 = std::min(y0, v);
            x1 = std::max(x1, u);
            y1 = std::max(y1, v);
        }
    }
    if (x1 < x0) return {};
    auto texel = [size](float t) { return int(std::clamp(t, -1.0f, float(size) + 1.0f)); };
    TexelRect r{texel(std::floor(x0)) - 1, texel(std::floor(y0)) - 1, texel(std::ceil(x1)) + 1,
                texel(std::ceil(y1)) + 1};
    r.x0 = std::clamp(r.x0, 0, size);
    r.y0 = std::clamp(r.y0, 0, size);
    r.x1 = std::clamp(r.x1, 0, size);
    r.y1 = std::clamp(r.y1, 0, size);
    return r;
}

bool CasterDepths::Begin(const TexelRect& rect, const Matrix4& viewProjection, int mapSize) {
    // Never a power of two across (a far texel more then): the rasteriser compiles a shader anew
    // for a texture of the other kind, which would happen in the middle of a fall.
    auto across = [](int n) { return (n & (n - 1)) == 0 ? n + 1 : n; };
    if (rect.empty()) return false;
    const int width = across(rect.width() + 2), height = across(rect.height() + 2);
    if (int64_t(width) * int64_t(height) > kMaxTexels) return false;
    m_x = rect.x0 - 1;
    m_y = rect.y0 - 1;
    m_width = width;
    m_height = height;
    // Room for the largest grid and caster from the start: no frame allocates for a larger one.
    if (m_depths.capacity() < size_t(kMaxTexels)) m_depths.reserve(size_t(kMaxTexels));
    if (m_points.capacity() < kReservedPoints) m_points.reserve(kReservedPoints);
    m_depths.assign(size_t(m_width) * size_t(m_height), 0xFFFF);
    // Clip space to the grid's texels, x and y, and to the 0..1 depth the map keeps.
    const float half = 0.5f * float(mapSize);
    Matrix4 toGrid(1.0f);
    toGrid[0][0] = half;
    toGrid[1][1] = half;
    toGrid[2][2] = 0.5f;
    toGrid[3] = Vector4(half - float(m_x), half - float(m_y), 0.5f, 1.0f);
    m_toTexels = toGrid * viewProjection;
    ++m_version;
    return true;
}

bool CasterDepths::Reaches(const Bounds& b) const {
    // Four bilinear taps a texel and more apart, and the normal offset: three texels cover both.
    constexpr float kReach = 3.0f;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                        corner & 4 ? b.max().z : b.min().z);
        const Vector4 t = m_toTexels * Vector4(p, 1.0f);
        x0 = std::min(x0, t.x);
        y0 = std::min(y0, t.y);
        x1 = std::max(x1, t.x);
        y1 = std::max(y1, t.y);
    }
    return x1 > -kReach && y1 > -kReach && x0 < float(m_width) + kReach && y0 < float(m_height) + kReach;
}

void CasterDepths::Draw(const Mesh& mesh, const Matrix4& model, bool twoSided, uint32_t firstIndex,
                        uint32_t indexCount) {
    const Matrix4 m = m_toTexels * model;
    m_points.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        m_points[i] = Vector3(m * Vector4(mesh.vertices[i], 1.0f));
    const std::vector<uint32_t>& t = mesh.triangles;
    const size_t end = indexCount ? std::min(t.size(), size_t(firstIndex) + indexCount) : t.size();
    for (size_t i = firstIndex; i + 2 < end; i += 3) {
        if (t[i] >= m_points.size() || t[i + 1] >= m_points.size() || t[i + 2] >= m_points.size()) continue;
        Triangle(m_points[t[i]], m_points[t[i + 1]], m_points[t[i + 2]], twoSided);
    }
}

void CasterDepths::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, bool twoSided) {
    // Front faces wind clockwise on the map, as the device draws them: a negative area.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0.0f || (!twoSided && area > 0.0f)) return;
    // The texel centres inside, within the rectangle (the far border stays far).
    const int x0 = std::max(1, int(std::ceil(std::min({a.x, b.x, c.x}) - 0.5f)));
    const int x1 = std::min(m_width - 2, int(std::floor(std::max({a.x, b.x, c.x}) - 0.5f)));
    const int y0 = std::max(1, int(std::ceil(std::min({a.y, b.y, c.y}) - 0.5f)));
    const int y1 = std::min(m_height - 2, int(std::floor(std::max({a.y, b.y, c.y}) - 0.5f)));
    if (x0 > x1 || y0 > y1) return;
    const float dzdx = ((b.z - a.z) * (c.y - a.y) - (c.z - a.z) * (b.y - a.y)) / area;
    const float dzdy = ((c.z - a.z) * (b.x - a.x) - (b.z - a.z) * (c.x - a.x)) / area;
    const float offset = kSlopeOffset * std::max(std::abs(dzdx), std::abs(dzdy)) + kUnitOffset / 65535.0f;
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    auto edge = [](const Vector3& u, const Vector3& v, float px, float py) {
        return (v.x - u.x) * (py - u.y) - (v.y - u.y) * (px - u.x);
    };
    for (int y = y0; y <= y1; ++y) {
        const float py = float(y) + 0.5f;
        uint16_t* row = m_depths.data() + size_t(y) * size_t(m_width);
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f;
            if (sign * edge(b, c, px, py) < 0.0f || sign * edge(c, a, px, py) < 0.0f ||
                sign * edge(a, b, px, py) < 0.0f)
                continue;
            const float z = a.z + dzdx * (px - a.x) + dzdy * (py - a.y);
            // Beyond the map's depth range the device clips it away.
            if (z < 0.0f || z > 1.0f) continue;
            const auto depth = uint16_t(std::lround(std::min(z + offset, 1.0f) * 65535.0f));
            row[x] = std::min(row[x], depth);
        }
    }
}

}  // namespace rd
