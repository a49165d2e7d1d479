/*
 * Draws debug circles from straight lines; both public overloads end in one local routine, the
 * shorter passing a rotation that changes nothing.
 */
#include "util/Extension.h"

#include <cmath>

#include "platform/core/Gizmos.h"

namespace rd {
namespace {

constexpr int kChords = 100;

void DrawCircle(const Vector3& offset, const Quaternion& dir, float rangle, const Color& color) {
    if (!Gizmos::enabled()) return;  // a game build: nothing to compute
    Gizmos::color = color;
    auto point = [&](int k) {
        float a = float(k) * 2.0f * Mathf::PI / float(kChords);
        return offset + dir * Vector3(std::cos(a) * rangle, 0.0f, std::sin(a) * rangle);
    };
    // The last chord runs to point(100), an angle of 2 pi, which is where point(0) began, so the
    // circle closes.
    for (int k = 0; k < kChords; ++k) Gizmos::DrawLine(point(k), point(k + 1));
}

}  // namespace

void Extension::DrawGizmosCircle(const Transform*, const Vector3& offset, float rangle, const Color& color) {
    DrawCircle(offset, Quaternion(1, 0, 0, 0), rangle, color);
}

void Extension::DrawGizmosCircle(const Transform*, const Vector3& offset, const Quaternion& dir, float rangle,
                                 const Color& color) {
    DrawCircle(offset, dir, rangle, color);
}

}  // namespace rd
