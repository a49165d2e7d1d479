#include "platform/render/RenderModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Frustum.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Skybox.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/VisibilityListener.h"

namespace rd {
namespace {

bool IsTransparent(const Material& m) {
    return m.renderQueue() > 2500;
}

const MaterialPtr& DefaultParticleMaterial() {
    static const MaterialPtr m = std::make_shared<Material>(Shader::Get(ShaderKind::Particle));
    return m;
}

/// How far along the light a caster may be from where its shadow falls (a tall platform).
constexpr float kShadowReach = 120.0f;

/// How near an opaque draw is for the front-to-back order: halfway between its box's centre and
/// its nearest point, so a big merged mesh around the camera is neither first nor last.
float OpaqueDistance(const Bounds& b, const Vector3& eye) {
    const float nearest = glm::length(glm::max(glm::abs(eye - b.center) - b.extents, Vector3(0.0f)));
    return 0.5f * (glm::length(b.center - eye) + nearest);
}

/// Walls that may open a hole draw in one front-to-back order with the rest of the opaque scene:
/// drawn last they shade every pixel of the view they cover, nearest of all or not.
int OpaqueBand(int queue) {
    return queue == RenderQueue::AlphaTest ? RenderQueue::Geometry : queue;
}

/// Whether a camera that draws on demand draws this frame; its texture then takes the size the
/// interface shows it at, so no pixel is drawn that the screen does not show.
bool FitShownTarget(Camera& camera, int frame) {
    RenderTexture* target = camera.targetTexture.get();
    if (!camera.drawWhenShown || !target) return true;
    if (!target->ShownIn(frame)) return false;
    // Even sizes, so cameras sharing the texture by halves get whole pixels each.
    constexpr float kLargest = 4096;
    const int w = 2 * int(std::ceil(std::clamp(target->shownWidth(), 2.0f, kLargest) * 0.5f));
    const int h = 2 * int(std::ceil(std::clamp(target->shownHeight(), 2.0f, kLargest) * 0.5f));
    if (w != target->width() || h != target->height()) target->Resize(w, h);
    return true;
}

/// How tall a box shows in the pass's viewport, in pixels (its bounding sphere's height); as large
/// as can be when the eye is within it.
float ProjectedPixels(const Bounds& b, const CameraPass& pass) {
    constexpr float kWithin = std::numeric_limits<float>::max();
    const float radius = glm::length(b.extents);
    const Matrix4& vp = pass.viewProjection;
    const float w = vp[0][3] * b.center.x + vp[1][3] * b.center.y + vp[2][3] * b.center.z + vp[3][3];
    const bool perspective = pass.projection[3][3] == 0.0f;
    if (w <= 1e-5f || (perspective && glm::length(b.center - pass.position) <= radius)) return kWithin;
    return radius * std::abs(pass.projection[1][1]) / w * pass.viewport.w;
}

int TriangleCount(const DrawItem& d) {
    return int((d.indexCount ? d.indexCount : size_t(d.mesh->indexCount())) / 3);
}

}  // namespace

RenderModule::RenderModule(Engine& engine)
    : m_engine(engine), m_registry(engine.GetModule<RenderRegistry>()) {
    if (Display::hasGL())
        m_device = CreateGLDevice();
    else
        m_device = std::make_unique<NullDevice>();
    m_systemId = engine.AddSystem(
        EnginePhase::Render,
        [this] {
            if (drawing) RenderFrame();
        },
        kOrder);
    if (!m_device->isNull())
        SceneManager::sceneLoaded().Subscribe(
            this, [this](Scene*, LoadSceneMode) { m_warmUpFrame = m_frame + kWarmUpDelayFrames; });
    m_pass.opaque.reserve(1024);
    m_pass.transparent.reserve(256);
    m_pass.shadowCasters.reserve(1024);
    m_overlay.Reserve(1024);
    for (auto& mesh : m_mergedCasters) {
        mesh = std::make_unique<Mesh>();
        mesh->name = "Merged shadow casters";
        mesh->dynamic = true;
    }
}

RenderModule::~RenderModule() {
    SceneManager::sceneLoaded().Unsubscribe(this);
    m_engine.RemoveSystem(m_systemId);
}

int RenderModule::AddOverlayPass(std::function<void(Renderer2D&)> pass, int order) {
    int id = m_nextPassId++;
    auto at = std::upper_bound(m_overlayPasses.begin(), m_overlayPasses.end(), order,
                               [](int o, const OverlayPass& p) { return o < p.order; });
    m_overlayPasses.insert(at, OverlayPass{id, order, std::move(pass)});
    return id;
}

void RenderModule::RemoveOverlayPass(int id) {
    std::erase_if(m_overlayPasses, [id](const OverlayPass& p) { return p.id == id; });
}

int RenderModule::AddScreenPass(std::function<void()> pass, int order) {
    int id = m_nextPassId++;
    auto at = std::upper_bound(m_screenPasses.begin(), m_screenPasses.end(), order,
                               [](int o, const ScreenPass& p) { return o < p.order; });
    m_screenPasses.insert(at, ScreenPass{id, order, std::move(pass)});
    return id;
}

void RenderModule::RemoveScreenPass(int id) {
    std::erase_if(m_screenPasses, [id](const ScreenPass& p) { return p.id == id; });
}

bool RenderModule::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    return m_device->ReadScreen(rgba, width, height);
}

bool RenderModule::SaveScreenshot(const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (m_device->isNull()) {
        error = "there is no picture in a headless run";
        return false;
    }
    if (!m_device->ReadScreen(rgba, w, h)) {
        error = "no frame has been drawn";
        return false;
    }
    return WritePNG(path, w, h, rgba, error);
}

void RenderModule::RenderFrame() {
    m_stats = RenderStats{};
    if (showsNothing()) return;
    ++m_frame;
    int sw = Screen::width(), sh = Screen::height();
    m_device->BeginFrame(sw, sh);
    if (m_warmUpFrame >= 0 && m_frame >= m_warmUpFrame) WarmUp();

    m_cameras.assign(m_registry.cameras().begin(), m_registry.cameras().end());
    // Stable by depth; an insertion sort, as std::stable_sort takes a heap buffer every call.
    for (size_t i = 1; i < m_cameras.size(); ++i)
        for (size_t j = i; j > 0 && m_cameras[j]->depth < m_cameras[j - 1]->depth; --j)
            std::swap(m_cameras[j], m_cameras[j - 1]);
    for (Camera* camera : m_cameras) {
        if (!FitShownTarget(*camera, Time::frameCount())) continue;
        BuildPass(*camera, m_pass);
        m_device->RenderCamera(m_pass);
        ++m_stats.cameras;
    }

    for (size_t i = 0; i < m_overlayPasses.size(); ++i)
        Engine::Guard(nullptr, "overlay pass", [&] { m_overlayPasses[i].fn(m_overlay); });
    m_overlay.MergeBatches();
    m_stats.overlayQuads = int(m_overlay.quadCount());
    m_stats.drawCalls += int(m_overlay.batches().size());
    m_device->DrawOverlay(m_overlay, sw, sh);
    m_overlay.Clear();
    if (!m_screenPasses.empty() && m_device->BindScreen()) {
        for (size_t i = 0; i < m_screenPasses.size(); ++i)
            Engine::Guard(nullptr, "screen pass", [&] { m_screenPasses[i].fn(); });
    }

    bool window = Display::mode() == DisplayMode::Window && Display::isOpen();
    m_device->EndFrame(window);
    if (window) Display::Present();
    ReportVisibility();
}

void RenderModule::FitShadow(const Camera& camera, CameraPass& pass) {
    // A sphere around the slice of the view up to the shadow distance: its size depends only on
    // the lens, so the map does not swim as the camera turns; snapping its centre to whole texels
    // keeps edges still as the camera moves.
    float n = camera.nearClipPlane, f = std::max(n + 0.1f, pass.shadowDistance);
    float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f), tanX = tanY * camera.aspect();
    float mid = 0.5f * (n + f);
    float zc = std::min(f, mid * (1.0f + tanX * tanX + tanY * tanY));
    Vector3 localCenter(0, 0, zc);
    float radius = 0;
    for (float d : {n, f})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                radius =
                    std::max(radius, glm::length(Vector3(sx * tanX * d, sy * tanY * d, d) - localCenter));
    radius = std::ceil(radius * 4.0f) / 4.0f;
    const Transform& t = camera.transform();
    Vector3 center = t.position() + t.rotation() * localCenter;
    Vector3 dir = glm::normalize(pass.lightDirection);
    Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    Matrix4 rot = glm::lookAtLH(Vector3(0.0f), dir, up);
    Vector3 c = Vector3(rot * Vector4(center, 1.0f));
    const int margin = int(float(pass.shadowResolution) * std::max(shadowCacheMargin, 0.0f));
    ShadowCache& cache = m_shadowCache;
    if (margin > 0 && cache.placed && cache.direction == dir && cache.resolution == pass.shadowResolution &&
        cache.margin == margin) {
        // While the lens zooms (a camera blend) the cached map's size holds a while: a slightly
        // smaller sphere keeps it, a growing one gets some room to grow into.
        if (radius <= cache.radius && radius >= cache.radius * 0.92f)
            radius = cache.radius;
        else if (radius > cache.radius)
            radius = std::ceil(radius * 1.06f * 4.0f) / 4.0f;
    }
    float texel = 2.0f * radius / float(pass.shadowResolution);
    // Casters well above the view (a tall platform) still throw shadows into it.
    constexpr float kBehind = kShadowReach;
    pass.shadowCacheSize = 0;
    if (margin <= 0) {
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        Matrix4 ortho = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                        c.z - radius - kBehind, c.z + radius);
        pass.lightViewProjection = ortho * rot;
        return;
    }
    // The map is a window, whole texels across, of the cached one around it; both share one depth
    // range, so the cached depths are this map's. The cache moves once the window would leave it.
    const int64_t x = int64_t(std::floor(double(c.x) / double(texel)));
    const int64_t y = int64_t(std::floor(double(c.y) / double(texel)));
    const float reach = float(margin) * texel;
    const bool holds = cache.placed && cache.radius == radius && cache.direction == dir &&
                       cache.resolution == pass.shadowResolution && cache.margin == margin &&
                       std::abs(x - cache.x) <= margin && std::abs(y - cache.y) <= margin &&
                       std::abs(c.z - cache.z) <= reach;
    if (!holds) {
        cache.placed = true;
        cache.x = x;
        cache.y = y;
        cache.z = c.z;
        cache.radius = radius;
        cache.direction = dir;
        cache.resolution = pass.shadowResolution;
        cache.margin = margin;
        cache.moved = true;
    }
    const float zNear = cache.z - radius - kBehind - reach, zFar = cache.z + radius + reach;
    const float left = float(double(x) * double(texel)), bottom = float(double(y) * double(texel));
    pass.lightViewProjection =
        glm::orthoLH_NO(left - radius, left + radius, bottom - radius, bottom + radius, zNear, zFar) * rot;
    const float cacheLeft = float(double(cache.x) * double(texel)) - radius - reach;
    const float cacheBottom = float(double(cache.y) * double(texel)) - radius - reach;
    const float side = 2.0f * (radius + reach);
    pass.shadowCacheViewProjection =
        glm::orthoLH_NO(cacheLeft, cacheLeft + side, cacheBottom, cacheBottom + side, zNear, zFar) * rot;
    pass.shadowCacheSize = pass.shadowResolution + 2 * margin;
    pass.shadowCacheX = int(x - cache.x) + margin;
    pass.shadowCacheY = int(y - cache.y) + margin;
}

void RenderModule::CheckShadowCache(CameraPass& pass) {
    ShadowCache& cache = m_shadowCache;
    auto same = [](const ShadowCache::Run& a, const ShadowCache::Run& b) {
        return !a.mesh.owner_before(b.mesh) && !b.mesh.owner_before(a.mesh) && a.first == b.first &&
               a.count == b.count && a.twoSided == b.twoSided && a.meshVersion == b.meshVersion &&
               a.model == b.model;
    };
    pass.shadowCacheChanged = cache.moved || !std::equal(cache.runs.begin(), cache.runs.end(),
                                                         cache.drawn.begin(), cache.drawn.end(), same);
    if (pass.shadowCacheChanged) cache.drawn = cache.runs;
    cache.moved = false;
}

void RenderModule::SetUpPass(Camera& camera, CameraPass& pass) {
    pass.Clear();
    pass.target = camera.targetTexture.get();
    pass.viewport = camera.pixelRect();
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.sky = nullptr;
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        auto* skybox = camera.GetComponent<Skybox>();
        pass.sky = skybox && skybox->material ? skybox->material.get() : RenderSettings::skybox.get();
    }
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    pass.position = camera.transform().position();
    pass.shadowDistance =
        std::min({RenderSettings::shadowDistance, QualitySettings::shadowDistance, camera.farClipPlane});
    pass.shadowResolution = QualitySettings::shadowResolution;
    pass.shadowSamples = QualitySettings::shadowSamples;

    Light* light = Light::main();
    pass.hasLight = light != nullptr;
    pass.shadows = false;
    if (light) {
        pass.lightDirection = light->direction();
        pass.lightColor = light->color;
        pass.lightIntensity = light->intensity;
        pass.shadowStrength = light->shadowStrength;
        pass.shadowBias = light->shadowBias;
        pass.shadowNormalBias = light->shadowNormalBias;
        pass.shadows =
            light->shadows != LightShadows::None && camera.renderShadows && light->shadowStrength > 0;
    }
    pass.shadowCacheSize = 0;
}

void RenderModule::WarmUp() {
    m_warmUpFrame = -1;
    // Every camera, renderer and effect of the loaded scenes, shown or not: the break's x-ray and
    // surface cameras and the pooled effects would otherwise link their programs and make their
    // targets in the frame they first appear.
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<ParticleSystem*> particles;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->roots()) {
            root->GetComponentsInChildren<Camera>(cameras, true);
            root->GetComponentsInChildren<Renderer>(renderers, true);
            root->GetComponentsInChildren<ParticleSystem>(particles, true);
        }
    for (Camera* camera : cameras) {
        SetUpPass(*camera, m_pass);
        for (Renderer* r : renderers) {
            if (!(camera->cullingMask & (1u << r->gameObject().layer()))) continue;
            if (r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
            for (const MaterialPtr& m : r->m_materials)
                if (m)
                    (IsTransparent(*m) ? m_pass.transparent : m_pass.opaque)
                        .push_back({nullptr, m.get(), Matrix4(1.0f), 0, 0, 0, r->receiveShadows, false});
        }
        for (ParticleSystem* ps : particles) {
            if (!(camera->cullingMask & (1u << ps->gameObject().layer()))) continue;
            const Material* mat = ps->material ? ps->material.get() : DefaultParticleMaterial().get();
            m_pass.transparent.push_back({nullptr, mat, Matrix4(1.0f), 0, 0, 0, false, true});
        }
        m_device->Prepare(m_pass);
    }
    m_pass.Clear();
}

void RenderModule::BuildPass(Camera& camera, CameraPass& pass) {
    SetUpPass(camera, pass);
    int serial = ++m_passSerial;
    if (pass.shadows) FitShadow(camera, pass);

    Frustum view = Frustum::FromMatrix(pass.viewProjection);
    Frustum lightView = Frustum::FromMatrix(pass.lightViewProjection);
    // Scenery for the cached map: anything within its reach, wherever the view looks now, so the
    // map still holds once the view has moved.
    const bool cached = pass.shadows && pass.shadowCacheSize > 0;
    Frustum cacheView = cached ? Frustum::FromMatrix(pass.shadowCacheViewProjection) : lightView;
    const Vector3 eye = pass.position;
    // A caster counts only if its shadow can land in the shadowed part of the view: the view cut
    // at the shadow distance, reached by sweeping the caster along the light.
    Frustum shadowed = view;
    const Vector3 forward = camera.transform().forward();
    const bool perspective = pass.projection[3][3] == 0.0f;
    shadowed.planes[5] = Vector4(-forward, glm::dot(forward, eye) + pass.shadowDistance);
    const Vector3 sweep = glm::normalize(pass.lightDirection) * kShadowReach;
    m_touched.clear();
    for (Renderer* r : m_registry.renderers()) {
        if (!(camera.cullingMask & (1u << r->gameObject().layer()))) continue;
        // One with a lower-detail mesh is deformed only into the mesh it draws.
        const bool lowDetail = r->hasLowDetail();
        const Mesh* mesh = lowDetail ? r->boxMesh() : r->drawMesh();
        if (!mesh || r->m_materials.empty() || !r->m_materials[0]) continue;
        Bounds b = r->bounds();
        StaticBatch* batch = r->m_batch.get();
        bool batched = batch && r->m_materials.size() == 1 && r->m_materials[0] == batch->material;
        // Seen from behind the plane it shows to, it is hidden: left out of the view and never
        // drawn within a run of its group, where its triangles would cost as much as shown ones.
        const bool hidden = !r->ShownTo(eye, forward, perspective, b);
        if (batched && !hidden) batch->members[r->m_batchSlot].livePass = serial;
        // A member drawn on its own (its material made its own, to cut a hole in it, say) stands
        // where it was merged until it moves, so its depths stay in the cached scenery rather than
        // being drawn, and put back, under the moving casters every frame.
        const bool standing = cached && batch && !batched && r->shadowCastingMode == ShadowCastingMode::On &&
                              batch->members[r->m_batchSlot].placedVersion == r->transform().version();
        // So does a caster of its own (a platform, a plank, a wall with its own material) once it
        // has stood still a while; moved, it is a moving caster again and the cache is redrawn.
        bool settled = false;
        if (cached && !batch && !lowDetail && r->shadowCastingMode != ShadowCastingMode::Off) {
            const uint32_t version = r->transform().version();
            if (version != r->m_placedVersion) {
                r->m_placedVersion = version;
                r->m_placedFrame = m_frame;
            }
            settled = m_frame - r->m_placedFrame >= kSettledFrames;
        }
        bool inView = !hidden && view.Intersects(b);
        bool casts = pass.shadows && r->shadowCastingMode != ShadowCastingMode::Off &&
                     !IsTransparent(*r->m_materials[0]) &&
                     ((batched && cached) || standing || settled
                          ? cacheView.Intersects(b)
                          : lightView.Intersects(b) && shadowed.IntersectsSwept(b, sweep));
        if (!inView && !casts) continue;
        if (batched || (standing && casts)) {
            StaticBatch::Member& m = batch->members[r->m_batchSlot];
            if (batched && inView && r->shadowCastingMode != ShadowCastingMode::ShadowsOnly)
                m.seenPass = serial;
            if (casts) m.shadowPass = serial;
            if (batch->touchedPass != serial) {
                batch->touchedPass = serial;
                m_touched.push_back(batch);
            }
        }
        if (inView) {
            r->m_seenFrame = m_frame;
            ++m_stats.visibleRenderers;
        }
        const Matrix4& model = r->transform().localToWorldMatrix();
        float distance = glm::length(b.center - eye);
        const float opaqueDistance = OpaqueDistance(b, eye);
        if (!batched && inView && r->shadowCastingMode != ShadowCastingMode::ShadowsOnly) {
            const Mesh* shown = lowDetail ? r->drawMeshAt(ProjectedPixels(b, pass)) : mesh;
            for (const MaterialPtr& m : r->m_materials) {
                if (!m) continue;
                const bool transparent = IsTransparent(*m);
                DrawItem item{
                    shown, m.get(), model, 0, 0, transparent ? distance : opaqueDistance, r->receiveShadows,
                    false};
                (transparent ? pass.transparent : pass.opaque).push_back(item);
            }
        }
        if (!batched && !standing && casts) {
            // A shadow map's texels are coarser than any detail the low mesh leaves out.
            const DrawItem caster{lowDetail ? r->drawMeshAt(0) : mesh,
                                  r->m_materials[0].get(),
                                  model,
                                  0,
                                  0,
                                  distance,
                                  false,
                                  r->shadowCastingMode == ShadowCastingMode::TwoSided};
            MeshPtr shared = settled ? r->sharedDrawMesh() : nullptr;
            if (shared) {
                pass.staticShadowCasters.push_back(caster);
                m_settledMeshes.push_back(std::move(shared));
            } else {
                pass.shadowCasters.push_back(caster);
            }
        }
    }
    m_shadowCache.runs.clear();
    for (size_t i = 0; i < pass.staticShadowCasters.size(); ++i) {
        const DrawItem& d = pass.staticShadowCasters[i];
        m_shadowCache.runs.push_back(
            {m_settledMeshes[i], 0, uint32_t(d.mesh->indexCount()), d.twoSided, d.mesh->version(), d.model});
    }
    m_settledMeshes.clear();
    if (cached) DrawCastersOnCpu(pass);
    for (StaticBatch* batch : m_touched) {
        bool transparent = IsTransparent(*batch->material);
        AddBatchRuns(*batch, serial, false, transparent ? pass.transparent : pass.opaque, eye, true, false,
                     pass.casterDepths);
        const size_t before = pass.staticShadowCasters.size();
        AddBatchRuns(*batch, serial, true, cached ? pass.staticShadowCasters : pass.shadowCasters, eye, false,
                     false);
        for (size_t i = before; i < pass.staticShadowCasters.size(); ++i) {
            const DrawItem& d = pass.staticShadowCasters[i];
            m_shadowCache.runs.push_back(
                {batch->mesh, d.firstIndex, d.indexCount, d.twoSided, batch->mesh->version(), Matrix4(1.0f)});
        }
    }
    if (cached) CheckShadowCache(pass);

    // Particles: camera-facing quads rebuilt for this camera.
    size_t used = 0;
    Vector3 right = camera.transform().right(), up = camera.transform().up();
    for (ParticleSystem* ps : m_registry.particleSystems()) {
        if (ps->particleCount() == 0 || !(camera.cullingMask & (1u << ps->gameObject().layer()))) continue;
        Bounds b = ps->bounds();
        if (!view.Intersects(b)) continue;
        if (used == m_particleMeshes.size()) {
            m_particleMeshes.push_back(std::make_unique<Mesh>());
            m_particleMeshes.back()->dynamic = true;
        }
        Mesh& mesh = *m_particleMeshes[used++];
        ps->BuildQuads(right, up, mesh);
        const Material* mat = ps->material ? ps->material.get() : DefaultParticleMaterial().get();
        pass.transparent.push_back(
            {&mesh, mat, Matrix4(1.0f), 0, 0, glm::length(b.center - eye), false, true});
    }

    if (!pass.casterDepths) MergeShadowCasters(pass);

    std::sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        int qa = OpaqueBand(a.material->renderQueue()), qb = OpaqueBand(b.material->renderQueue());
        if (qa != qb) return qa < qb;
        return a.distance < b.distance;
    });
    std::sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        int qa = a.material->renderQueue(), qb = b.material->renderQueue();
        if (qa != qb) return qa < qb;
        return a.distance > b.distance;
    });

    // Cached scenery costs draws only in the frames that redraw it.
    const size_t staticDraws = cached && pass.shadowCacheChanged ? pass.staticShadowCasters.size() : 0;
    const size_t casterDraws = pass.casterDepths ? 0 : pass.shadowCasters.size();
    int draws =
        int(pass.opaque.size() + pass.transparent.size() + casterDraws + staticDraws) + (pass.sky ? 1 : 0);
    m_stats.drawCalls += draws;
    m_stats.shadowDrawCalls += int(casterDraws + staticDraws);
    for (const auto* list : {&pass.opaque, &pass.transparent})
        for (const DrawItem& d : *list) m_stats.triangles += TriangleCount(d);
    for (const DrawItem& d : pass.shadowCasters) {
        (pass.casterDepths ? m_stats.cpuShadowTriangles : m_stats.triangles) += TriangleCount(d);
        m_stats.cpuShadowCasters += pass.casterDepths ? 1 : 0;
    }
    for (size_t i = 0; i < staticDraws; ++i) m_stats.triangles += TriangleCount(pass.staticShadowCasters[i]);
}

void RenderModule::AddBatchRuns(StaticBatch& batch, int pass, bool shadow, std::vector<DrawItem>& out,
                                const Vector3& eye, bool receive, bool twoSided,
                                const CasterDepths* casters) {
    // Consecutive members taken by this pass become one draw, bridging short gaps of culled
    // (but live) members.
    const auto& members = batch.members;
    const bool transparent = !shadow && IsTransparent(*batch.material);
    float distance = transparent ? glm::length(batch.bounds.center - eye) : OpaqueDistance(batch.bounds, eye);
    auto taken = [&](size_t k) { return (shadow ? members[k].shadowPass : members[k].seenPass) == pass; };
    size_t i = 0;
    while (i < members.size()) {
        if (!taken(i)) {
            ++i;
            continue;
        }
        uint32_t first = members[i].firstIndex, count = 0;
        bool near = false;
        for (;;) {
            for (; i < members.size() && taken(i); ++i) {
                count += members[i].indexCount;
                near = near || (casters && casters->Reaches(members[i].bounds));
            }
            size_t k = i;
            uint32_t gap = 0;
            while (k < members.size() && !taken(k) && members[k].livePass == pass &&
                   gap + members[k].indexCount <= StaticBatch::kBridgeIndices)
                gap += members[k++].indexCount;
            if (k == i || k == members.size() || !taken(k)) break;
            count += gap;
            for (; i < k; ++i) near = near || (casters && casters->Reaches(members[i].bounds));
        }
        out.push_back({batch.mesh.get(), batch.material.get(), Matrix4(1.0f), first, count, distance, receive,
                       twoSided, !casters || near});
    }
}

void RenderModule::DrawCastersOnCpu(CameraPass& pass) {
    if (pass.shadowCasters.empty()) return;
    const TexelRect rect =
        CasterDepths::RectOf(pass.shadowCasters, pass.shadowCacheViewProjection, pass.shadowCacheSize);
    if (!m_casterDepths.Begin(rect, pass.shadowCacheViewProjection, pass.shadowCacheSize)) return;
    for (const DrawItem& d : pass.shadowCasters) {
        // Meshes kept on the device alone keep the positions this needs; others come back.
        if (!d.mesh->holdsPositions()) d.mesh->PrepareUpload();
        m_casterDepths.Draw(*d.mesh, d.model, d.twoSided, d.firstIndex, d.indexCount);
    }
    // The casters stay listed for a device that cannot take the cached map after all.
    pass.casterDepths = &m_casterDepths;
    // What is drawn whole so far; the merged groups' runs are placed as they are made.
    for (auto* list : {&pass.opaque, &pass.transparent})
        for (DrawItem& d : *list)
            if (d.indexCount == 0)
                d.nearCasters = m_casterDepths.Reaches(d.mesh->bounds().Transformed(d.model));
}

void RenderModule::MergeShadowCasters(CameraPass& pass) {
    // A caster qualifies when it is a whole small mesh; batch runs are merged already.
    // A mirroring transform would turn its triangles' winding over in world space.
    auto small = [](const DrawItem& d) {
        return d.indexCount == 0 && size_t(d.mesh->vertexCount()) <= mergedCasterVertices &&
               glm::determinant(glm::mat3(d.model)) > 0;
    };
    for (int sided = 0; sided < 2; ++sided) {
        int count = 0;
        for (const DrawItem& d : pass.shadowCasters) count += small(d) && d.twoSided == (sided == 1);
        if (count < 2) continue;
        Mesh& merged = *m_mergedCasters[sided];
        merged.vertices.clear();
        merged.triangles.clear();
        const Material* material = nullptr;
        size_t kept = 0;
        for (size_t i = 0; i < pass.shadowCasters.size(); ++i) {
            const DrawItem& d = pass.shadowCasters[i];
            if (!small(d) || d.twoSided != (sided == 1)) {
                pass.shadowCasters[kept++] = d;
                continue;
            }
            material = d.material;
            // Meshes kept on the device alone keep the positions this needs; others come back.
            if (!d.mesh->holdsPositions()) d.mesh->PrepareUpload();
            const uint32_t base = uint32_t(merged.vertices.size());
            for (const Vector3& v : d.mesh->vertices)
                merged.vertices.push_back(Vector3(d.model * Vector4(v, 1.0f)));
            for (uint32_t index : d.mesh->triangles) merged.triangles.push_back(base + index);
        }
        pass.shadowCasters.resize(kept);
        merged.RecalculateBounds();  // the device puts back the shadow map under it next frame
        merged.MarkChanged();
        pass.shadowCasters.push_back({&merged, material, Matrix4(1.0f), 0, 0, 0, false, sided == 1});
    }
}

void RenderModule::ReportVisibility() {
    struct Change {
        ObjectHandle object;
        bool visible;
    };
    static thread_local std::vector<Change> changes;
    changes.clear();
    for (Renderer* r : m_registry.renderers()) {
        bool now = r->m_seenFrame == m_frame;
        if (now == r->m_visible) continue;
        r->m_visible = now;
        changes.push_back({r->gameObject().GetHandle(), now});
    }
    std::vector<ObjectHandle> listeners;
    for (const Change& c : changes) {
        auto* go = static_cast<GameObject*>(Object::Resolve(c.object));
        if (!go) continue;
        listeners.clear();
        for (const auto& comp : go->components())
            if (dynamic_cast<VisibilityListener*>(comp.get())) listeners.push_back(comp->GetHandle());
        for (ObjectHandle h : listeners) {
            auto* comp = static_cast<Component*>(Object::Resolve(h));
            auto* l = dynamic_cast<VisibilityListener*>(comp);
            if (!l || !comp->isActiveAndEnabled()) continue;
            Engine::Guard(go, c.visible ? "OnBecameVisible" : "OnBecameInvisible", [&] {
                if (c.visible)
                    l->OnBecameVisible();
                else
                    l->OnBecameInvisible();
            });
        }
    }
}

}  // namespace rd
