#pragma once
// Procedural meshes, centred on the origin, y up. Sizes in world units. Triangles are clockwise
// seen from outside (the engine's front-face rule), normals point outward, uvs run 0..1.
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace rd {

class Primitives {
public:
    static MeshPtr Box(const Vector3& size = Vector3(1.0f));
    /// A box whose edges are rounded with `radius` (clamped to half the smallest side).
    static MeshPtr RoundedBox(const Vector3& size, float radius, int segments = 3);
    static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// Along y; `height` is the whole length including both caps (at least 2 × radius).
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 6);
    /// Along y, with caps.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// In the xz plane facing +y, `subdivisions` quads per side.
    static MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    /// A wedge on a `size` footprint: full height at -z falling to zero at +z.
    static MeshPtr Ramp(const Vector3& size = Vector3(1.0f));
    /// A surface of revolution about y through `profile` (x = radius, y = height), bottom to top.
    /// With `caps`, an end with a radius above zero is closed by a flat disc. A point given twice
    /// is a crease. The surface faces the side its normal points to: outward where the profile
    /// climbs, inward where it descends.
    static MeshPtr Lathe(const std::vector<Vector2>& profile, int segments = 20, bool caps = true);
    /// A capsule along y whose bottom cap has radius `bottom` and top cap `top`, `length` apart.
    static MeshPtr TaperedCapsule(float bottom, float top, float length, int segments = 16, int capRings = 4);

    /// Adds `count` blend shapes that press crack lines into the surface (`depth` world units at
    /// weight 100), each around a different spot; deterministic for a seed.
    static void AddCrackBlendShapes(Mesh& mesh, int count, uint32_t seed, float depth = 0.02f);
    /// The same cracks as `like` got for that seed (spots, lines and reach from `like`), pressed
    /// into `mesh`: the same shape at another level of detail cracks in the same places.
    static void AddCrackBlendShapes(Mesh& mesh, const Mesh& like, int count, uint32_t seed, float depth);
};

}  // namespace rd
