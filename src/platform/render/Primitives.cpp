/*
 * Builds triangle meshes for simple solids and presses crack-like dents into meshes as blend
 * shapes. The shape functions fill a new Mesh through a Builder, which appends vertices and joins
 * them by index, and then pass it to Finish for its name and bounds; the tapered capsule instead
 * makes a profile and lets Lathe do this. Vertices must be in the mesh before a triangle uses
 * them, because winding is worked out from their positions and normals. The crack functions change
 * an existing mesh and depend on its bounds as well as its vertices.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

// Borrows the mesh, so the mesh must outlive it. Vertex keeps positions, normals and uvs the same
// length, so one index is good for all three.
struct Builder {
    Mesh& m;
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(uv);
        return uint32_t(m.vertices.size() - 1);
    }
    /// Adds the triangle wound so that it faces along its vertices' normals.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = m.vertices;
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // The cross product of two edges is compared with the summed corner normals; if they
        // oppose, swapping two corners turns the triangle over. Callers may therefore give corners
        // in either direction, but the normals must already point the right way.
        if (glm::dot(face, n) < 0) std::swap(b, c);
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
    // Corners must go round the outline, since the split runs along the diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    /// A grid of (cols+1) x (rows+1) vertices from a point function over (s, t) in 0..1.
    template <class F>
    void Grid(int cols, int rows, F&& point) {
        // Indices start after whatever the mesh already holds. Both counts must be at least 1, as
        // they are divisors below. With 3 columns and 2 rows there are 4 x 3 = 12 vertices, and
        // at(1, 2) is base + 2 * 4 + 1 = base + 9.
        uint32_t base = uint32_t(m.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                float s = float(c) / float(cols), t = float(r) / float(rows);
                Vector3 p, n;
                point(s, t, p, n);
                Vertex(p, n, {s, t});
            }
        auto at = [&](int c, int r) { return base + uint32_t(r * (cols + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
    }
};

MeshPtr Finish(MeshPtr mesh, const char* name) {
    mesh->name = name;
    // Bounds come from the finished vertices, so this has to follow the last one added.
    mesh->RecalculateBounds();
    return mesh;
}

// Six faces: normal, and the two in-plane axes.
const Vector3 kFaces[6][3] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// Mixes the bits so that neighbouring inputs give unrelated results. Unsigned overflow wraps,
// which keeps the values the same on every platform.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
float Hash01(uint32_t x) {
    // Keeps 24 bits because a float holds that many exactly: the largest result is 16777215 /
    // 16777216, so 1 is never reached.
    return float(Hash(x) & 0xFFFFFF) / float(0x1000000);
}

}  // namespace

MeshPtr Primitives::Box(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    Vector3 h = size * 0.5f;
    for (const auto& f : kFaces) {
        Vector3 n = f[0], u = f[1], v = f[2];
        Vector3 c = n * h;
        // Multiplying by the half size per component scales each unit axis to its own side. For
        // size (2, 4, 6) the +x face has c = (1, 0, 0), du = (0, 0, 3) and dv = (0, 2, 0). Faces
        // share no vertices, which keeps their normals flat.
        Vector3 du = u * h, dv = v * h;
        uint32_t i0 = b.Vertex(c - du - dv, n, {0, 0});
        uint32_t i1 = b.Vertex(c + du - dv, n, {1, 0});
        uint32_t i2 = b.Vertex(c + du + dv, n, {1, 1});
        uint32_t i3 = b.Vertex(c - du + dv, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
    return Finish(mesh, "Box");
}

MeshPtr Primitives::RoundedBox(const Vector3& size, float radius, int segments) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    Vector3 h = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(1, segments);
    Vector3 inner = h - Vector3(r);
    // Grid coordinates along one face axis (-1..1 in units of the half size), dense near the edges.
    auto coords = [&](float half) {
        std::vector<float> out;
        // The values climb from -half to half, bunched in the rounded strips with one wide step
        // between. For half = 1, r = 0.25 and 2 segments they are -1, -0.927, -0.75, 0.75, 0.927,
        // 1.
        float flat = half - r;
        for (int k = 0; k <= segments; ++k)
            out.push_back(-(flat + r * std::cos(0.5f * Mathf::PI * float(k) / float(segments))));
        for (int k = segments; k >= 0; --k)
            out.push_back(flat + r * std::cos(0.5f * Mathf::PI * float(k) / float(segments)));
        return out;
    };
    for (const auto& f : kFaces) {
        Vector3 n = f[0], u = f[1], v = f[2];
        // Picks the half size along each axis; abs is needed because some axes point the negative
        // way.
        float hu = glm::dot(glm::abs(u), h), hv = glm::dot(glm::abs(v), h), hn = glm::dot(glm::abs(n), h);
        std::vector<float> cu = coords(hu), cv = coords(hv);
        uint32_t base = uint32_t(mesh->vertices.size());
        int cols = int(cu.size()), rows = int(cv.size());
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                Vector3 p = n * hn + u * cu[size_t(i)] + v * cv[size_t(j)];
                // The nearest point of the inner box is the centre of rounding: the vertex is put
                // at distance r from it, along the line to the flat face point. Mid-face that line
                // is the face normal; at an edge it leans 45 degrees, where the neighbouring face
                // arrives at the same spot. With r = 0 the line has no length, so the face normal
                // stands in and the box stays sharp.
                Vector3 in = glm::clamp(p, -inner, inner);
                Vector3 d = p - in;
                float len = glm::length(d);
                Vector3 nn = len > 1e-6f ? d / len : n;
                b.Vertex(in + nn * r, nn,
                         {(cu[size_t(i)] / hu) * 0.5f + 0.5f, (cv[size_t(j)] / hv) * 0.5f + 0.5f});
            }
        for (int j = 0; j + 1 < rows; ++j)
            for (int i = 0; i + 1 < cols; ++i) {
                uint32_t a = base + uint32_t(j * cols + i);
                b.Quad(a, a + 1, a + 1 + uint32_t(cols), a + uint32_t(cols));
            }
    }
    // Degenerate slivers where two faces meet along an edge are harmless; drop zero-area triangles.
    auto& t = mesh->triangles;
    std::vector<uint32_t> kept;
    kept.reserve(t.size());
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto& v = mesh->vertices;
        // The cross product's length is twice the triangle's area. Only indices are dropped;
        // vertices stay, so the remaining indices still hold.
        if (glm::length(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]])) > 1e-10f)
            kept.insert(kept.end(), {t[i], t[i + 1], t[i + 2]});
    }
    t.swap(kept);
    return Finish(mesh, "RoundedBox");
}

MeshPtr Primitives::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    b.Grid(std::max(3, segments), std::max(2, rings), [&](float s, float t, Vector3& p, Vector3& n) {
        float phi = s * 2.0f * Mathf::PI, theta = t * Mathf::PI;
        // t runs from the bottom pole to the top. Each pole is a whole row of vertices at one
        // point, so that each column keeps its own u.
        n = Vector3(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
        p = n * radius;
    });
    return Finish(mesh, "Sphere");
}

MeshPtr Primitives::Capsule(float radius, float height, int segments, int capRings) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    // A height below twice the radius leaves no straight part, and the result is a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    int rings = std::max(2, capRings) * 2 + 1;  // the middle band is the cylinder
    segments = std::max(3, segments);
    int capR = std::max(2, capRings);
    b.Grid(segments, rings, [&](float s, float t, Vector3& p, Vector3& n) {
        float phi = s * 2.0f * Mathf::PI;
        // Rounding recovers the row number from t. With 6 cap rings there are 13 bands: row 6 ends
        // the bottom cap at its equator and row 7 starts the top cap at its own, so the band
        // between them is the straight wall.
        int ring = int(std::lround(t * float(rings)));
        // Rings 0..capR cover the bottom cap, capR+1..rings the top cap.
        bool top = ring > capR;
        float k = top ? float(ring - capR - 1) / float(capR) : float(ring) / float(capR);
        float theta = top ? 0.5f * Mathf::PI + k * 0.5f * Mathf::PI : k * 0.5f * Mathf::PI;
        n = Vector3(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
        p = n * radius + Vector3(0, top ? half : -half, 0);
    });
    return Finish(mesh, "Capsule");
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    segments = std::max(3, segments);
    float h = height * 0.5f;
    b.Grid(segments, 1, [&](float s, float t, Vector3& p, Vector3& n) {
        float phi = s * 2.0f * Mathf::PI;
        n = Vector3(std::cos(phi), 0, std::sin(phi));
        p = n * radius + Vector3(0, -h + t * height, 0);
    });
    for (int side = 0; side < 2; ++side) {
        Vector3 n(0, side ? 1.0f : -1.0f, 0);
        // Caps get their own rim vertices, because the wall's point sideways and sharing them
        // would shade the edge as if it were round.
        uint32_t center = b.Vertex(n * h, n, {0.5f, 0.5f});
        uint32_t first = uint32_t(mesh->vertices.size());
        for (int i = 0; i <= segments; ++i) {
            float phi = float(i) / float(segments) * 2.0f * Mathf::PI;
            Vector2 c(std::cos(phi), std::sin(phi));
            b.Vertex(Vector3(c.x * radius, n.y * h, c.y * radius), n, c * 0.5f + 0.5f);
        }
        for (int i = 0; i < segments; ++i) b.Tri(center, first + uint32_t(i), first + uint32_t(i) + 1);
    }
    return Finish(mesh, "Cylinder");
}

MeshPtr Primitives::Plane(float width, float depth, int subdivisions) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    int n = std::max(1, subdivisions);
    b.Grid(n, n, [&](float s, float t, Vector3& p, Vector3& nn) {
        p = Vector3((s - 0.5f) * width, 0, (t - 0.5f) * depth);
        nn = Vector3(0, 1, 0);
    });
    return Finish(mesh, "Plane");
}

MeshPtr Primitives::Ramp(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    Vector3 h = size * 0.5f;
    Vector3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
    Vector3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
    auto quad = [&](Vector3 a, Vector3 c, Vector3 d, Vector3 e) {
        Vector3 n = glm::normalize(glm::cross(c - a, d - a));
        Vector3 centre = (a + c + d + e) * 0.25f;
        // Turns the normal away from the origin. The slope's centre is the origin itself, so the
        // test leaves its normal alone and the corner order passed in decides it: fl, fr, tr gives
        // one pointing up and towards +z.
        if (glm::dot(n, centre) < 0) n = -n;
        b.Quad(b.Vertex(a, n, {0, 0}), b.Vertex(c, n, {1, 0}), b.Vertex(d, n, {1, 1}),
               b.Vertex(e, n, {0, 1}));
    };
    quad(bl, br, fr, fl);  // bottom
    quad(bl, br, tr, tl);  // back
    quad(fl, fr, tr, tl);  // slope
    for (int side = 0; side < 2; ++side) {
        Vector3 n(side ? 1.0f : -1.0f, 0, 0);
        float x = n.x * h.x;
        b.Tri(b.Vertex({x, -h.y, -h.z}, n, {0, 0}), b.Vertex({x, -h.y, h.z}, n, {1, 0}),
              b.Vertex({x, h.y, -h.z}, n, {0, 1}));
    }
    return Finish(mesh, "Ramp");
}

MeshPtr Primitives::Lathe(const std::vector<Vector2>& profile, int segments, bool caps) {
    auto mesh = std::make_shared<Mesh>();
    if (profile.size() < 2) return Finish(mesh, "Lathe");
    Builder b{*mesh};
    segments = std::max(3, segments);
    const size_t n = profile.size();
    // The outward normal in the profile plane, from the neighbours on the sides that are not a
    // crease (a repeated point).
    std::vector<Vector2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = i > 0 ? profile[i - 1] : profile[i], next = i + 1 < n ? profile[i + 1] : profile[i];
        // Dropping a coincident neighbour leaves only the segment on the other side. For (1, 0),
        // (1, 1), (1, 1), (0, 1) the first copy gets normal (1, 0) and the second (0, 1), which
        // makes a hard edge.
        if (glm::length(next - profile[i]) < 1e-7f) next = profile[i];
        if (glm::length(prev - profile[i]) < 1e-7f) prev = profile[i];
        Vector2 t = next - prev;
        Vector2 nn(t.y, -t.x);
        float len = glm::length(nn);
        normals[i] = len > 1e-7f ? nn / len : Vector2(1, 0);
    }
    int rows = int(n) - 1;
    b.Grid(segments, rows, [&](float s, float t, Vector3& p, Vector3& nn) {
        // Rows match profile points one to one, so v advances evenly per point, not by distance
        // along the profile.
        size_t i = size_t(std::lround(t * float(rows)));
        float phi = s * 2.0f * Mathf::PI;
        Vector3 dir(std::cos(phi), 0, std::sin(phi));
        p = dir * profile[i].x + Vector3(0, profile[i].y, 0);
        nn = glm::normalize(dir * normals[i].x + Vector3(0, normals[i].y, 0));
    });
    for (int end = 0; end < 2; ++end) {
        const Vector2& e = end ? profile.back() : profile.front();
        // An end on the axis is already closed by its own row.
        if (!caps || e.x <= 1e-6f) continue;
        Vector3 nn(0, end ? 1.0f : -1.0f, 0);
        uint32_t center = b.Vertex({0, e.y, 0}, nn, {0.5f, 0.5f});
        uint32_t first = uint32_t(mesh->vertices.size());
        for (int i = 0; i <= segments; ++i) {
            float phi = float(i) / float(segments) * 2.0f * Mathf::PI;
            Vector2 c(std::cos(phi), std::sin(phi));
            b.Vertex(Vector3(c.x * e.x, e.y, c.y * e.x), nn, c * 0.5f + 0.5f);
        }
        for (int i = 0; i < segments; ++i) b.Tri(center, first + uint32_t(i), first + uint32_t(i) + 1);
    }
    return Finish(mesh, "Lathe");
}

MeshPtr Primitives::TaperedCapsule(float bottom, float top, float length, int segments, int capRings) {
    capRings = std::max(2, capRings);
    // Half the distance between the two cap centres; the whole height is length + bottom + top.
    float h = std::max(0.0f, length) * 0.5f;
    std::vector<Vector2> profile;
    for (int k = 0; k <= capRings; ++k) {
        float a = -0.5f * Mathf::PI + 0.5f * Mathf::PI * float(k) / float(capRings);
        profile.emplace_back(bottom * std::cos(a), -h + bottom * std::sin(a));
    }
    for (int k = 0; k <= capRings; ++k) {
        float a = 0.5f * Mathf::PI * float(k) / float(capRings);
        profile.emplace_back(top * std::cos(a), h + top * std::sin(a));
    }
    // The cosine of a rounded half pi is not exactly zero. Pinning both ends to the axis makes
    // true poles and stops Lathe, whose caps are on by default, from adding discs.
    profile.front().x = profile.back().x = 0;
    MeshPtr mesh = Lathe(profile, segments);
    mesh->name = "TaperedCapsule";
    return mesh;
}

void Primitives::AddCrackBlendShapes(Mesh& mesh, int count, uint32_t seed, float depth) {
    if (mesh.vertices.empty()) return;
    // The other overload reads the bounds for its scale without refreshing them, so they must be
    // current first.
    mesh.RecalculateBounds();
    AddCrackBlendShapes(mesh, mesh, count, seed, depth);
}

void Primitives::AddCrackBlendShapes(Mesh& mesh, const Mesh& like, int count, uint32_t seed, float depth) {
    if (mesh.vertices.empty() || like.vertices.empty()) return;
    // Half the diagonal of the bounds makes crack width and reach relative to the object's size;
    // the floor avoids dividing by zero for a single point.
    float scale = std::max(1e-4f, glm::length(like.bounds().extents));
    for (int s = 0; s < count; ++s) {
        BlendShape shape;
        shape.name = "Crack" + std::to_string(s);
        // Depends on the seed and shape number alone, so the same `like` gives the same spot and
        // axis whichever mesh is being dented.
        uint32_t h = Hash(seed * 977u + uint32_t(s) * 131u + 7u);
        Vector3 spot = like.vertices[h % like.vertices.size()];
        // A crack is a band around a plane through the spot; the dent fades with distance.
        Vector3 axis =
            glm::normalize(Vector3(Hash01(h + 1) - 0.5f, Hash01(h + 2) - 0.5f, Hash01(h + 3) - 0.5f) + 1e-3f);
        // Only the vertices in the band are stored, and a dent leaves the normals as they are.
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector3& p = mesh.vertices[i];
            float band = std::abs(glm::dot(p - spot, axis)) / scale;
            float wiggle = 0.03f * std::sin(glm::dot(p, Vector3(23.0f, 17.0f, 29.0f)) / scale);
            // Strongest at the plane and gone once band + wiggle reaches 0.08: a band of 0.04
            // without wiggle gives 0.5. There is no upper limit, so a wiggle of -0.03 on the plane
            // gives 1.375 and a dent deeper than `depth`.
            float line = std::max(0.0f, 1.0f - (band + wiggle) / 0.08f);
            float reach = std::max(0.0f, 1.0f - glm::length(p - spot) / (1.2f * scale));
            if (line * reach <= 0) continue;
            Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
            // Entry k of both lists belongs to the same vertex, so they must grow together.
            shape.vertices.push_back(uint32_t(i));
            shape.deltaPositions.push_back(-n * depth * line * reach);
        }
        shape.vertices.shrink_to_fit();
        shape.deltaPositions.shrink_to_fit();
        // Added even when no vertex was in reach, so shape numbers stay aligned between levels of
        // detail.
        mesh.blendShapes.push_back(std::move(shape));
    }
    mesh.MarkChanged();
}

}  // namespace rd
