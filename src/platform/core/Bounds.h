/*
 * Derives corners and size from the stored centre and half-extents on demand. Growing the box goes
 * through its corners and back, while the containment and overlap tests compare centre distances
 * axis by axis.
 */
#pragma once
// An axis-aligned box given by its centre and half-extents (world units).
#include <algorithm>

#include "platform/core/Math.h"

namespace rd {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  ///< half the size

    Bounds() = default;
    // Takes the full size, not the half: a size of (2, 4, 6) is stored as extents (1, 2, 3).
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) {
        return Bounds((mn + mx) * 0.5f, mx - mn);
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // A default box counts as a point at the origin: adding (4, 0, 0) to it gives centre (2, 0, 0)
    // and extents (2, 0, 0).
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 d = glm::abs(b.center - center), e = extents + b.extents;
        // Boxes that only touch count as intersecting.
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    /// The box enclosing this one after the affine transform m.
    Bounds Transformed(const Matrix4& m) const {
        Vector3 c = Vector3(m * Vector4(center, 1.0f));
        glm::mat3 a(m);
        // Absolute values keep the box axes from cancelling out: a quarter turn about z makes
        // extents (1, 2, 3) into (2, 1, 3).
        Vector3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace rd
