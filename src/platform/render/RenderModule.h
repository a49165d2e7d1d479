#pragma once
// The renderer's per-frame work, run in the Render phase at kOrder:
//   for every enabled camera, by depth (then enable order): cull the enabled renderers by the
//   camera's culling mask and frustum; fit the directional light's shadow map to the part of
//   the view within RenderSettings::shadowDistance and draw the casters into it (merged scenery
//   from a cached map, see shadowCacheMargin); then draw opaque renderers front to back (walls
//   that may open a hole among them), the sky, and transparent renderers and particles back to
//   front, into the camera's target texture or its rectangle of the screen. Small casters (the
//   ragdoll's limbs, props) are merged into one world-space mesh a frame for the shadow map,
//   which needs nothing of them but their shape;
//   then the overlay passes fill the 2D overlay, which is drawn over the screen;
//   then visibility changes are reported to VisibilityListener components.
// With no GL context the null device draws nothing and everything else still happens: culling,
// visibility, stats; unless the run shows nothing at all (headless: nothingShown).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/CasterDepths.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer2D.h"

namespace rd {

class Camera;
class Mesh;
struct StaticBatch;

class RenderModule final : public EngineModule {
public:
    static constexpr int kOrder = 0;

    /// Uses the GL device when the display has a context, the null device otherwise.
    explicit RenderModule(Engine& engine);
    ~RenderModule() override;
    /// The module of the running engine, or null when rendering was never set up.
    static RenderModule* Find() { return Engine::I() ? Engine::I()->FindModule<RenderModule>() : nullptr; }

    bool headless() const { return m_device->isNull(); }
    RenderDevice& device() { return *m_device; }
    /// The last frame's figures.
    const RenderStats& stats() const { return m_stats; }

    /// Quads drawn over this frame's picture (see Renderer2D).
    Renderer2D& overlay() { return m_overlay; }
    /// Called every frame, in ascending order, just before the overlay is drawn.
    int AddOverlayPass(std::function<void(Renderer2D&)> pass, int order = 0);
    void RemoveOverlayPass(int id);
    /// Called every frame, in ascending order, after the overlay is drawn, with the screen bound
    /// as the GL draw target (GUI layers that draw with GL themselves). Never called headless.
    int AddScreenPass(std::function<void()> pass, int order = 0);
    void RemoveScreenPass(int id);

    /// Writes the last frame as a PNG; false with `error` set when there is no picture.
    bool SaveScreenshot(const std::string& path, std::string& error);
    /// The last frame, RGBA8, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    /// Shadow casters of at most this many vertices are merged into one mesh (0: none are).
    static inline size_t mergedCasterVertices = 4096;
    /// The cached map of the scenery's shadows reaches this share of the shadow map's size beyond
    /// it on every side, so it holds while the view moves that far (0: no cache, every caster
    /// drawn every frame).
    static inline float shadowCacheMargin = 0.125f;
    /// A caster not merged into scenery that has stood still this many frames is drawn into the
    /// cached map with it (until it moves) instead of being drawn, and put back, every frame.
    static constexpr int kSettledFrames = 30;
    /// Frames drawn after a scene loads before its programs are made ready: the home screen is
    /// shown first, and nothing that needs them (a break) can come that soon.
    static constexpr int kWarmUpDelayFrames = 10;

    /// While false frames are not drawn (a clip being filmed skips what it does not show); the
    /// last picture stays.
    bool drawing = true;

    /// Set by a run that shows nothing (headless): with the null device frames do no render work
    /// at all, no culling either, so no renderer becomes visible and the figures stay zero.
    /// Parts that only change the picture check ShowsNothing() and skip their work.
    bool nothingShown = false;
    bool showsNothing() const { return nothingShown && m_device->isNull(); }
    /// The same for the running engine; false when rendering was never set up.
    static bool ShowsNothing() {
        RenderModule* render = Find();
        return render && render->showsNothing();
    }

    /// One frame of drawing (the Render-phase system).
    void RenderFrame();

private:
    void BuildPass(Camera& camera, CameraPass& pass);
    /// The camera's settings for a pass: target, view, light and shadows; no draws yet.
    void SetUpPass(Camera& camera, CameraPass& pass);
    /// Prepares the passes of every camera of the loaded scenes, shown or not, over every
    /// renderer and particle system there, shown or not.
    void WarmUp();
    void FitShadow(const Camera& camera, CameraPass& pass);
    /// `casters`: the pass's grid of moving casters, to mark the runs beside it (null: none).
    void AddBatchRuns(StaticBatch& batch, int pass, bool shadow, std::vector<DrawItem>& out,
                      const Vector3& eye, bool receive, bool twoSided, const CasterDepths* casters = nullptr);
    void ReportVisibility();
    /// With a cached map, the moving casters are drawn on the CPU into m_casterDepths (unless
    /// they spread over too many texels), leaving no depth pass for the device.
    void DrawCastersOnCpu(CameraPass& pass);
    void MergeShadowCasters(CameraPass& pass);
    void CheckShadowCache(CameraPass& pass);

    Engine& m_engine;
    RenderRegistry& m_registry;  ///< made before this module, so it outlives it
    int m_systemId = 0;
    std::unique_ptr<RenderDevice> m_device;
    RenderStats m_stats;
    Renderer2D m_overlay;
    struct OverlayPass {
        int id;
        int order;
        std::function<void(Renderer2D&)> fn;
    };
    std::vector<OverlayPass> m_overlayPasses;
    struct ScreenPass {
        int id;
        int order;
        std::function<void()> fn;
    };
    std::vector<ScreenPass> m_screenPasses;
    int m_nextPassId = 1;
    int m_frame = 0;
    int m_passSerial = 0;
    CameraPass m_pass;
    std::vector<Camera*> m_cameras;
    std::vector<StaticBatch*> m_touched;
    std::vector<std::shared_ptr<const Mesh>> m_settledMeshes;  ///< this pass's, for the cache's runs
    std::vector<std::unique_ptr<Mesh>> m_particleMeshes;
    std::unique_ptr<Mesh> m_mergedCasters[2];  ///< one-sided, two-sided
    CasterDepths m_casterDepths;               ///< the moving casters, when a cached map takes them
    int m_warmUpFrame = -1;  ///< the frame that makes the loaded scenes' programs ready; -1: none due
    /// Where the cached scenery map stands (light-space texels and depth) and what it holds.
    struct ShadowCache {
        bool placed = false;
        int64_t x = 0, y = 0;
        float z = 0, radius = 0;
        Vector3 direction{0.0f};
        int resolution = 0, margin = 0;
        /// Held weakly: a merged mesh made later at the same address is still another mesh.
        struct Run {
            std::weak_ptr<const Mesh> mesh;
            uint32_t first, count;
            bool twoSided;
            uint32_t meshVersion;
            Matrix4 model;  ///< where a caster of its own stands; merged scenery is in world space
        };
        std::vector<Run> runs, drawn;
        bool moved = true;
    } m_shadowCache;
};

}  // namespace rd
