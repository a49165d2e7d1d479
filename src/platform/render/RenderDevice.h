#pragma once
// What the render module hands to the graphics device: one pass per camera with its culled and
// sorted draw lists, then the 2D overlay. The GL device draws them; the null device (headless
// runs) ignores them, so everything above it (culling, visibility, stats) works the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace rd {

class CasterDepths;
class Mesh;
class Material;
class RenderTexture;
class Texture;
class Renderer2D;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4 model{1.0f};
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  ///< 0 = the whole mesh
    float distance = 0;       ///< from the camera, for sorting
    bool receiveShadows = true;
    bool twoSided = false;
    /// Its shadow lookups may fall on the moving casters' grid (false: shown to lie beside it).
    bool nearCasters = true;
};

struct CameraPass {
    const RenderTexture* target = nullptr;  ///< null = the screen
    Vector4 viewport{0, 0, 1, 1};           ///< pixels: x, y, width, height
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
    const Material* sky = nullptr;
    Matrix4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vector3 position{0.0f};
    float shadowDistance = 0;

    bool hasLight = false;
    Vector3 lightDirection{0, -1, 0};  ///< the way the light travels
    Color lightColor;
    float lightIntensity = 1;
    bool shadows = false;
    Matrix4 lightViewProjection{1.0f};
    float shadowStrength = 0, shadowBias = 0, shadowNormalBias = 0;
    int shadowResolution = 1024;
    int shadowSamples = 4;  ///< depth comparisons per shaded pixel: 1 or 4

    std::vector<DrawItem> shadowCasters;
    /// Scenery casters (merged batches, which never move) kept in a larger cached map that this
    /// pass's map is copied out of before the other casters are drawn; redrawn only when changed.
    std::vector<DrawItem> staticShadowCasters;
    int shadowCacheSize = 0;                 ///< texels a side of the cached map; 0 = no cache
    int shadowCacheX = 0, shadowCacheY = 0;  ///< where this pass's map starts in it
    Matrix4 shadowCacheViewProjection{1.0f};
    bool shadowCacheChanged = true;  ///< the casters or the cached map's place differ from last time
    /// The moving casters drawn on the CPU on the cached map's texels, in place of shadowCasters
    /// (null: they are drawn into the map).
    const CasterDepths* casterDepths = nullptr;
    std::vector<DrawItem> opaque;       ///< front to back
    std::vector<DrawItem> transparent;  ///< back to front
    void Clear() {
        shadowCasters.clear();
        staticShadowCasters.clear();
        casterDepths = nullptr;
        opaque.clear();
        transparent.clear();
    }
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual bool isNull() const = 0;
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void RenderCamera(const CameraPass& pass) = 0;
    virtual void DrawOverlay(const Renderer2D& overlay, int screenWidth, int screenHeight) = 0;
    /// Makes ready what the pass's draws will need (their programs, the pass's target) without
    /// drawing: a camera first shown during play then costs what a steady frame costs.
    virtual void Prepare(const CameraPass&) {}
    /// Shader programs linked so far.
    virtual int programsLinked() const { return 0; }
    /// Ends the frame; with `toWindow` copies the picture to the window's back buffer.
    virtual void EndFrame(bool toWindow) = 0;
    /// The last frame's picture, RGBA8, top row first.
    virtual bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    /// A render texture's pixels, RGBA8, top row first.
    virtual bool ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) = 0;
    /// Binds this frame's picture as the draw target, viewport over all of it, so code with GL
    /// calls of its own (the GUI layer) can draw over it; false when there is nothing to draw to.
    virtual bool BindScreen() { return false; }
    /// The texture's GL name (uploading it first when needed); 0 without GL.
    virtual uintptr_t NativeTexture(const Texture&) { return 0; }
};

class NullDevice final : public RenderDevice {
public:
    bool isNull() const override { return true; }
    void BeginFrame(int, int) override {}
    void RenderCamera(const CameraPass&) override {}
    void DrawOverlay(const Renderer2D&, int, int) override {}
    void EndFrame(bool) override {}
    bool ReadScreen(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool ReadTexture(const RenderTexture&, std::vector<uint8_t>&) override { return false; }
};

/// The OpenGL ES 3 device for the current context (Display must have made one).
std::unique_ptr<RenderDevice> CreateGLDevice();

}  // namespace rd
