#include "platform/render/CasterDepths.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace rd {

namespace {

// Clip space to a map's texels (x and y, from texel (x, y) of it) and to the 0..1 depth it keeps.
Matrix4 ClipToTexels(int mapSize, int x, int y) {
    const float half = 0.5f * float(mapSize);
    Matrix4 m(1.0f);
    m[0][0] = half;
    m[1][1] = half;
    m[2][2] = 0.5f;
    m[3] = Vector4(half - float(x), half - float(y), 0.5f, 1.0f);
    return m;
}

// Widens [x0, x1] x [y0, y1] to the corners of `b` through `m`.
void Extend(const Bounds& b, const Matrix4& m, float& x0, float& y0, float& x1, float& y1) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                        corner & 4 ? b.max().z : b.min().z);
        const Vector4 t = m * Vector4(p, 1.0f);
        x0 = std::min(x0, t.x / t.w);
        y0 = std::min(y0, t.y / t.w);
        x1 = std::max(x1, t.x / t.w);
        y1 = std::max(y1, t.y / t.w);
    }
}

}  // namespace

TexelRect CasterDepths::RectOf(const std::vector<DrawItem>& casters, const Matrix4& viewProjection,
                               int size) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const Matrix4 toTexels = ClipToTexels(size, 0, 0) * viewProjection;
    for (const DrawItem& item : casters) Extend(item.mesh->bounds(), toTexels * item.model, x0, y0, x1, y1);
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
    m_toTexels = ClipToTexels(mapSize, m_x, m_y) * viewProjection;
    return true;
}

bool CasterDepths::Reaches(const Bounds& b) const {
    // Four bilinear taps a texel and more apart, and the normal offset: three texels cover both.
    constexpr float kReach = 3.0f;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    Extend(b, m_toTexels, x0, y0, x1, y1);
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
