#pragma once
// A perspective camera. It looks along its transform's +z with +y up and +x to the right of the
// picture (left-handed world). Viewport coordinates run 0..1 from the bottom-left of the
// camera's rectangle; screen coordinates are pixels from the bottom-left of its target (the
// screen, or targetTexture); z of a viewport or screen point is the distance in front of the
// camera along its forward axis (world units).
// Cameras draw in ascending `depth`; among equal depths, in the order they were enabled.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace rd {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// Part of a target in 0..1 fractions from its bottom-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Hex(0x31394A);
    ViewportRect rect;
    float depth = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit n set: layer n is drawn
    bool renderShadows = true;
    std::shared_ptr<RenderTexture> targetTexture;
    /// With a target texture: draws only in a frame in which the interface shows that texture
    /// (built earlier in the frame), and resizes it to the screen pixels it is shown at.
    bool drawWhenShown = false;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras on active objects, in enable order.
    static const std::vector<Camera*>& allCameras();

    /// Pixel size of the target (screen or texture).
    Vector2 targetSize() const;
    /// The camera's rectangle on its target in pixels: x, y, width, height.
    Vector4 pixelRect() const;
    int pixelWidth() const { return int(pixelRect().z); }
    int pixelHeight() const { return int(pixelRect().w); }
    /// Width ÷ height of the pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float value) { m_aspect = value; }
    void ResetAspect() { m_aspect = 0; }

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void CopySettingsTo(Component& other) const override;

    /// Order among cameras of equal depth.
    uint64_t enableSerial() const { return m_serial; }

private:
    float m_aspect = 0;
    uint64_t m_serial = 0;
};

}  // namespace rd
