#pragma once
// The moving shadow casters' depths, drawn on the CPU into a small grid of the cached shadow
// map's texels. The view samples the cached scenery map and this grid side by side, so it never
// reads a depth map drawn in the same frame: a software rasteriser makes the first draw that
// reads one wait until every pass queued before it is done (the interface of the frame before,
// then the depth pass), while the casters here are a few thousand small triangles over a few
// hundred texels. The grid keeps a texel of far depth on each side, so a lookup clamped to its
// edge finds nothing in the way.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/RenderDevice.h"

namespace rd {

class Mesh;

/// Texels [x0, x1) x [y0, y1) of a square map.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

class CasterDepths {
public:
    /// The most texels a grid holds; wider casters are drawn into the map by the device.
    static constexpr int kMaxTexels = 160 * 160;
    /// The depth pass's offset (glPolygonOffset): slope factor and units of the 16-bit depth.
    static constexpr float kSlopeOffset = 1.5f, kUnitOffset = 2.0f;

    /// The texels of a `size`-texel map through `viewProjection` that the casters' bounds cover,
    /// with a texel to spare on each side.
    static TexelRect RectOf(const std::vector<DrawItem>& casters, const Matrix4& viewProjection, int size);

    /// Starts a grid over `rect` of the map (plus the far border); false when it would hold more
    /// than kMaxTexels.
    bool Begin(const TexelRect& rect, const Matrix4& viewProjection, int mapSize);
    /// Draws a caster's triangles (`indexCount` indices from `firstIndex`; 0: all): those facing
    /// away from the light only when `twoSided`, as the depth pass culls them. The mesh's
    /// positions must be there.
    void Draw(const Mesh& mesh, const Matrix4& model, bool twoSided, uint32_t firstIndex = 0,
              uint32_t indexCount = 0);

    /// Whether anything within `worldBounds` can find a caster in the grid, its soft lookups and
    /// the normal offset included (false: every lookup from there reads far).
    bool Reaches(const Bounds& worldBounds) const;

    /// The grid's first texel in the map (the far border included) and its size, never a power
    /// of two.
    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// 16-bit depths, row by row from the bottom (as the map's), 0xFFFF where nothing is.
    const std::vector<uint16_t>& depths() const { return m_depths; }

private:
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, bool twoSided);

    static constexpr size_t kReservedPoints = 4096;

    Matrix4 m_toTexels{1.0f};  ///< world to (texel x, texel y, depth 0..1) of the grid
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    std::vector<uint16_t> m_depths;
    std::vector<Vector3> m_points;  ///< one caster's positions in grid space
};

}  // namespace rd
