/*
 * Derives view and projection matrices from the camera's transform and lens settings, and converts
 * points between world, viewport and screen. pixelRect underlies much of this: aspect divides its
 * sides unless a value is set, projectionMatrix uses that aspect, and the screen conversions scale
 * by the rectangle. World and screen points are converted by way of viewport space in both
 * directions. Enabling and disabling keeps the camera listed in RenderRegistry, which main and
 * allCameras read.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

namespace rd {

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Gives the returned reference something lasting to refer to when there is no registry.
    static const std::vector<Camera*> kNone;
    RenderRegistry* registry = RenderRegistry::Find();
    return registry ? registry->cameras() : kNone;
}

void Camera::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Get()) registry->AddCamera(*this, m_serial);
}

void Camera::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Find()) registry->RemoveCamera(*this);
}

void Camera::CopySettingsTo(Component& other) const {
    auto* o = dynamic_cast<Camera*>(&other);
    if (!o) return;
    o->fieldOfView = fieldOfView;
    o->nearClipPlane = nearClipPlane;
    o->farClipPlane = farClipPlane;
    o->clearFlags = clearFlags;
    o->backgroundColor = backgroundColor;
    o->rect = rect;
    o->depth = depth;
    o->cullingMask = cullingMask;
    o->renderShadows = renderShadows;
    o->targetTexture = targetTexture;
    o->drawWhenShown = drawWhenShown;
    o->m_aspect = m_aspect;
}

Vector2 Camera::targetSize() const {
    if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
    return {float(Screen::width()), float(Screen::height())};
}

Vector4 Camera::pixelRect() const {
    Vector2 size = targetSize();
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    float px = std::round(x0 * size.x), py = std::round(y0 * size.y);
    // Edges are rounded, not sizes, so neighbouring rectangles meet without gap or overlap: halves
    // of 101 pixels become 0 to 51 and 51 to 101. The minimum of 1 keeps later divisions by the
    // size valid.
    float pw = std::max(1.0f, std::round(x1 * size.x) - px),
          ph = std::max(1.0f, std::round(y1 * size.y) - py);
    return {px, py, pw, ph};
}

float Camera::aspect() const {
    if (m_aspect > 0) return m_aspect;
    Vector4 r = pixelRect();
    return r.z / r.w;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled parent does not distort the view.
    Matrix4 m = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(m);
}

Matrix4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, as the projection divides by their difference.
    float n = std::max(1e-4f, nearClipPlane), f = std::max(n * 1.0001f, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // Points in the camera's own plane have w = 0. Points behind it keep their negative w, so
    // their x and y come out mirrored; a negative z tells them apart.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Vector4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Vector4 r = pixelRect();
    return {(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    // At depth z the half height of the view is z * tan(fov / 2): with 90 degrees and z = 10,
    // viewport y = 1 lies 10 units up. Depth is measured along the forward axis, not along the
    // ray.
    Vector3 local((v.x * 2.0f - 1.0f) * v.z * tanHalf * aspect(), (v.y * 2.0f - 1.0f) * v.z * tanHalf, v.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // Two points one unit of depth apart give the direction, so it does not depend on the far
    // plane.
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

}  // namespace rd
