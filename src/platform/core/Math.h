#pragma once
// Math types of the engine: glm underneath, with the few helpers game code needs.
#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace rd {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Linear RGBA colour, components in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB (alpha 1).
    static constexpr Color Hex(uint32_t rgb, float a = 1.0f) {
        return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                float(rgb & 0xFF) / 255.0f, a};
    }
    Vector4 ToVector4() const { return {r, g, b, a}; }
};

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    float d = target - current;
    if (d <= maxDelta && d >= -maxDelta) return target;
    return current + (d > 0 ? maxDelta : -maxDelta);
}
}  // namespace Mathf

/// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
inline Quaternion EulerDegrees(const Vector3& degrees) {
    Vector3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
           glm::angleAxis(r.z, Vector3(0, 0, 1));
}

/// Euler angles in degrees of a rotation, in the order EulerDegrees builds (inverse of it).
inline Vector3 EulerFromQuaternion(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; the matrix is Ry * Rx * Rz.
    float sx = -m[2][1];
    sx = sx < -1 ? -1 : (sx > 1 ? 1 : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold z into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return glm::degrees(Vector3(x, y, z));
}

}  // namespace rd
