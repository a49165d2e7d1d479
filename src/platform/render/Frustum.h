#pragma once
// Six planes of a view-projection matrix (OpenGL clip conventions, -w <= z <= w), normals
// pointing inward, for culling boxes.
#include <algorithm>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace rd {

struct Frustum {
    Vector4 planes[6];  ///< (normal, d): inside when dot(normal, p) + d >= 0

    static Frustum FromMatrix(const Matrix4& vp) {
        Frustum f;
        Vector4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
        Vector4 r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
        Vector4 r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
        Vector4 r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
        f.planes[0] = r3 + r0;
        f.planes[1] = r3 - r0;
        f.planes[2] = r3 + r1;
        f.planes[3] = r3 - r1;
        f.planes[4] = r3 + r2;
        f.planes[5] = r3 - r2;
        for (Vector4& p : f.planes) p /= glm::length(Vector3(p));
        return f;
    }
    bool Intersects(const Bounds& b) const {
        for (const Vector4& p : planes) {
            Vector3 n(p);
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w < -r) return false;
        }
        return true;
    }
    /// Whether the box swept along `sweep` (everything between b and b moved by sweep) may be
    /// inside: the swept box is outside a plane only when both ends are.
    bool IntersectsSwept(const Bounds& b, const Vector3& sweep) const {
        for (const Vector4& p : planes) {
            Vector3 n(p);
            float r = glm::dot(glm::abs(n), b.extents);
            float near = glm::dot(n, b.center) + p.w;
            if (std::max(near, near + glm::dot(n, sweep)) < -r) return false;
        }
        return true;
    }
};

}  // namespace rd
