/*
 * Shows a recorded ViewTrack on a stage of its own while the game underneath is held. Open
 * switches off the game's cameras, lights and canvases, has the registered builder make the stage,
 * and keeps what Release needs to put everything back. From then on m_frame, a fractional frame
 * position, drives the picture: Update advances it or takes it from a running clip export, then
 * Pose, PoseCamera and Refresh bring puppet, camera and controls in line. Close ends an export,
 * restores the game and calls onClosed last.
 */
#include "replay/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "audio/SoundManager.h"
#include "base/TimeScale.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "replay/ReplayClipWriter.h"
#include "replay/ReplayRecorder.h"
#include "replay/ViewTrackRecorder.h"
#include "ui/KeyboardShortcuts.h"

namespace rd {
namespace {

/// Seconds a crack takes to spread over a bone once it breaks.
constexpr float kCrackTime = 0.3f;
/// The hole a wall between the camera and the ragdoll opens (viewport units), as in the game.
constexpr float kCutoutSize = 0.1f, kCutoutFalloff = 0.05f;
/// Degrees the free camera turns per screen pixel dragged.
constexpr float kOrbitRate = 0.3f;

// A function-local static is built on first use, so the builder can be registered at any point of
// start-up.
ReplayViewer::Builder& TheBuilder() {
    static ReplayViewer::Builder builder;
    return builder;
}

// The one open viewer. Open refuses a second while this is set, and Update and Close compare
// themselves with it.
Ref<ReplayViewer>& TheOpen() {
    static Ref<ReplayViewer> open;
    return open;
}

/// Whether the segment from `a` to `b` passes through the box (slabs).
bool SegmentHits(const Vector3& a, const Vector3& b, const Bounds& box) {
    const Vector3 d = b - a, lo = box.min(), hi = box.max();
    // t0 and t1 bound the part of the segment inside the slabs looked at so far, as fractions from
    // a to b. If one axis leaves 0.2 to 0.6 and the next allows 0.7 to 0.9, t0 passes t1 and the
    // segment misses the box.
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        // A segment that hardly moves along this axis would divide by almost zero. It either lies
        // between the two planes for its whole length or misses the box.
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float n = (lo[i] - a[i]) / d[i], f = (hi[i] - a[i]) / d[i];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

// Counts the transform itself and its ancestors: null gives 0, a root 1, its child 2.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

}  // namespace

// A snapshot of the global render settings, taken before the stage is built and applied again when
// the viewer goes. The shared pointer keeps the game's skybox material alive in between.
struct ReplayViewer::Look {
    Color ambientSky, ambientEquator, ambientGround, fogColor;
    float ambientIntensity, fogDensity, fogStart, fogEnd, shadowDistance;
    bool fog;
    FogMode fogMode;
    std::shared_ptr<Material> skybox;

    static std::shared_ptr<Look> Now() {
        // The values are matched to the fields by position, so their order must follow the
        // declarations above.
        return std::make_shared<Look>(Look{
            RenderSettings::ambientSkyColor, RenderSettings::ambientEquatorColor,
            RenderSettings::ambientGroundColor, RenderSettings::fogColor, RenderSettings::ambientIntensity,
            RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
            RenderSettings::shadowDistance, RenderSettings::fog, RenderSettings::fogMode,
            RenderSettings::skybox});
    }
    void Apply() const {
        RenderSettings::ambientSkyColor = ambientSky;
        RenderSettings::ambientEquatorColor = ambientEquator;
        RenderSettings::ambientGroundColor = ambientGround;
        RenderSettings::fogColor = fogColor;
        RenderSettings::ambientIntensity = ambientIntensity;
        RenderSettings::fogDensity = fogDensity;
        RenderSettings::fogStartDistance = fogStart;
        RenderSettings::fogEndDistance = fogEnd;
        RenderSettings::shadowDistance = shadowDistance;
        RenderSettings::fog = fog;
        RenderSettings::fogMode = fogMode;
        RenderSettings::skybox = skybox;
    }
};

// Defined here, where ReplayClipWriter is a complete type, as destroying the clip held in m_clip
// requires.
ReplayViewer::ReplayViewer() = default;
ReplayViewer::~ReplayViewer() = default;

void ReplayViewer::SetBuilder(Builder builder) {
    TheBuilder() = std::move(builder);
}

ReplayViewer* ReplayViewer::Current() {
    return TheOpen().get();
}

ReplayViewer* ReplayViewer::Open(ViewTrack track, std::string replayPath) {
    if (Current()) {
        Log::Warning("Replay viewer: one is open already");
        return nullptr;
    }
    if (!TheBuilder() || track.frames() == 0) {
        Log::Warning(track.frames() == 0 ? "Replay viewer: the track holds no frame"
                                         : "Replay viewer: nothing can build it");
        return nullptr;
    }
    // Taken before the builder runs, since the builder may set up a look of its own.
    std::shared_ptr<Look> look = Look::Now();
    GameObject* root = GameObject::Create("ReplayViewer");
    DontDestroyOnLoad(root);
    // The game's cameras, lights and canvases go off before the stage brings its own.
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<Canvas>> canvases;
    if (RenderRegistry* registry = RenderRegistry::Find()) {
        // Cameras and lights are gathered into own lists before being disabled, so switching them
        // off does not depend on the registry's lists staying unchanged.
        for (Camera* c : registry->cameras()) cameras.emplace_back(c);
        for (Light* l : registry->lights()) lights.emplace_back(l);
    }
    // A canvas that is already off is not noted, so Release will not turn it on.
    for (Canvas* c : UIModule::I().canvases())
        if (c->isActiveAndEnabled()) canvases.emplace_back(c);
    for (auto& c : cameras) c->SetEnabled(false);
    for (auto& l : lights) l->SetEnabled(false);
    for (auto& c : canvases) c->SetEnabled(false);

    ReplayViewer* viewer = TheBuilder()(*root, track);
    if (!viewer) {
        Log::Warning("Replay viewer: level " + std::to_string(track.level + 1) + " cannot be shown");
        // Without a viewer there is nobody to call Release, so the same restoring is done here.
        // The references are checked because an object may have gone while the builder ran.
        for (auto& c : cameras)
            if (c) c->SetEnabled(true);
        for (auto& l : lights)
            if (l) l->SetEnabled(true);
        for (auto& c : canvases)
            if (c) c->SetEnabled(true);
        look->Apply();
        Destroy(root);
        return nullptr;
    }
    viewer->m_cameras = std::move(cameras);
    viewer->m_lights = std::move(lights);
    viewer->m_canvases = std::move(canvases);
    viewer->m_look = std::move(look);
    // Moved after the builder has read the track by reference. From here on the viewer's copy is
    // the one to use.
    viewer->m_track = std::move(track);
    viewer->m_replayPath = std::move(replayPath);
    viewer->Hold();
    for (int b = 0; b < ViewTrack::kBones; ++b) viewer->m_order[size_t(b)] = b;
    // Parents come before their children, because placing a parent also moves what hangs below it.
    // A part at depth 4 is thus posed before its child at depth 5, whose own world pose then
    // stands.
    std::stable_sort(viewer->m_order.begin(), viewer->m_order.end(), [viewer](int a, int b) {
        return Depth(viewer->_parts[size_t(a)].get()) < Depth(viewer->_parts[size_t(b)].get());
    });
    TheOpen() = viewer;
    // Also gives the camera its first culling mask and clear flags.
    viewer->SetXRay(false);
    viewer->Pose();
    viewer->PoseCamera();
    viewer->Refresh();
    Log::Info("Replay viewer: level " + std::to_string(viewer->m_track.level + 1) + ", " +
              std::to_string(viewer->m_track.frames()) + " frames");
    return viewer;
}

void ReplayViewer::WatchLast_OnClick() {
    Engine* engine = Engine::I();
    ViewTrackRecorder* tracks = engine ? engine->FindModule<ViewTrackRecorder>() : nullptr;
    ReplayRecorder* replays = engine ? engine->FindModule<ReplayRecorder>() : nullptr;
    const ViewTrack* track = tracks ? tracks->Finish() : nullptr;
    if (track)
        Open(*track, replays ? replays->lastPath() : "");
    else
        Log::Warning("Replay viewer: no level has been played yet");
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

void ReplayViewer::Hold() {
    m_held = true;
    TimeScale::SetHeld(true);
    // The shortcuts would press the buttons of the screen underneath.
    if (auto* keys = FindObjectOfType<KeyboardShortcuts>(); keys && keys->enabled()) {
        m_stopped.emplace_back(keys);
        keys->SetEnabled(false);
    }
}

void ReplayViewer::Release() {
    // Close releases and OnDestroy does so again. The flag makes the second call do nothing, so
    // the game's settings are not overwritten later with the old look.
    if (!m_held) return;
    m_held = false;
    for (auto& b : m_stopped)
        if (b) b->SetEnabled(true);
    for (auto& c : m_cameras)
        if (c) c->SetEnabled(true);
    for (auto& l : m_lights)
        if (l) l->SetEnabled(true);
    for (auto& c : m_canvases)
        if (c) c->SetEnabled(true);
    m_stopped.clear();
    m_cameras.clear();
    m_lights.clear();
    m_canvases.clear();
    if (m_look) m_look->Apply();
    TimeScale::SetHeld(false);
}

double ReplayViewer::duration() const {
    // n frames span n - 1 steps: 301 frames of 0.02 s last 6 s. An empty track gives 0.
    return double(std::max(0, m_track.frames() - 1)) * m_track.stepSeconds;
}

void ReplayViewer::Seek(double frame) {
    // While a clip exists it decides the frame, so seeking is ignored until FinishExport has taken
    // it away.
    if (m_clip) return;
    m_frame = std::clamp(frame, 0.0, double(std::max(0, m_track.frames() - 1)));
    Pose();
    PoseCamera();
    Refresh();
}

void ReplayViewer::JumpToBreak(size_t index) {
    if (index >= m_track.breaks.size()) return;
    // Break frames count from the same origin as firstFrame, so that is subtracted to get a
    // position in the track. With firstFrame 100, a break at 250, steps of 0.02 s and a lead of 1
    // s, this seeks to 150 - 50 = 100. Seek clamps a lead that reaches before the start.
    Seek(double(m_track.breaks[index].frame - m_track.firstFrame) - kMarkLead / m_track.stepSeconds);
    SetPlaying(true);
}

void ReplayViewer::Scrub(float x) {
    // The fraction maps onto the last frame index: in a track of 301 frames 0.5 is frame 150.
    Seek(double(std::clamp(x, 0.0f, 1.0f)) * double(std::max(0, m_track.frames() - 1)));
}

void ReplayViewer::SetSpeed(int index) {
    m_speedIndex = std::clamp(index, 0, int(kSpeeds.size()) - 1);
    Refresh();
}

void ReplayViewer::SetPlaying(bool playing) {
    // Play at the end starts over.
    if (playing && m_frame >= m_track.frames() - 1) m_frame = 0;
    // Pausing leaves m_frame where it is, fraction included, so playing on continues from the same
    // moment.
    m_playing = playing;
    Refresh();
}

void ReplayViewer::Step() {
    m_playing = false;
    // Goes to the next whole frame: 12.4 and 12 both lead to 13. The small addition lets
    // 12.9999999 count as 13, so the step goes on to 14 instead of seeming to stand still.
    Seek(std::floor(m_frame + 1e-6) + 1);
}

void ReplayViewer::Orbit(const Vector2& pixels) {
    // Entering the free camera first sets yaw, pitch and distance from the game's view, so the
    // drag adds to what is on screen.
    if (!m_free) SetFreeCamera(true);
    m_yaw += pixels.x * kOrbitRate;
    // The limits keep the eye away from straight above, where the viewing direction would line up
    // with the vertical and LookAt would have no clear up. A drag of 100 pixels turns 30 degrees.
    m_pitch = std::clamp(m_pitch - pixels.y * kOrbitRate, -10.0f, 85.0f);
    PoseCamera();
}

void ReplayViewer::Zoom(float factor) {
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!(factor > 0)) return;
    if (!m_free) SetFreeCamera(true);
    // A factor below 1 moves the eye closer: 10 times 0.8 gives 8.
    m_distance = std::clamp(m_distance * factor, 1.5f, 40.0f);
    PoseCamera();
}

void ReplayViewer::SetFreeCamera(bool free) {
    if (free && !m_free) {
        // The orbit starts from where the game's camera looked, so the view does not jump.
        Vector3 eye, target;
        Quaternion q;
        m_track.Sample(m_frame, ViewTrack::kCameraSlot, eye, q);
        m_track.Sample(m_frame, ViewTrack::kFirstBoneSlot + int(TypeBone::Pelvic), target, q);
        Vector3 d = eye - target;
        float len = glm::length(d);
        // When camera and pelvis almost coincide there is no direction to derive, so the previous
        // orbit values stay.
        if (len > 1e-3f) {
            m_distance = std::clamp(len, 1.5f, 40.0f);
            // Inverse of the direction built in PoseCamera. An offset of (0, 3, 4) has length 5, a
            // pitch of asin(0.6), about 37 degrees, and a yaw of 0. The clamp inside asin absorbs
            // rounding just past 1.
            m_pitch = std::clamp(glm::degrees(std::asin(std::clamp(d.y / len, -1.0f, 1.0f))), -10.0f, 85.0f);
            m_yaw = glm::degrees(std::atan2(d.x, d.z));
        }
    }
    m_free = free;
    PoseCamera();
    Refresh();
}

void ReplayViewer::SetXRay(bool on) {
    m_xray = on;
    // The game's x-ray look: the bones alone over a night-blue screen.
    if (Camera* camera = _camera.get()) {
        // In x-ray the mask holds the x-ray layer alone, so stage and ordinary puppet both vanish.
        // Otherwise those two are drawn and the x-ray layer is not.
        camera->cullingMask = on ? 1u << kPuppetXRayLayer : (1u << kStageLayer) | (1u << kPuppetLayer);
        camera->clearFlags = on ? CameraClearFlags::SolidColor : CameraClearFlags::Skybox;
        // Set in both modes, though it shows only while the camera clears to a solid color.
        camera->backgroundColor = kXRayBackground;
    }
    Refresh();
}

bool ReplayViewer::exporting() const {
    // False as soon as the clip is done, even though m_clip stays set until Update calls
    // FinishExport.
    return m_clip && !m_clip->done();
}

bool ReplayViewer::StartExport(int width, int height) {
    // Also refuses while a finished clip still waits to be collected, so its result is not lost.
    if (m_clip) return false;
    auto show = [this](const std::string& text) {
        if (GameObject* bar = _exportBar.get()) bar->SetActive(true);
        if (Text* t = _tmpExport.get()) t->SetText(text);
    };
    const ViewBreak* best = m_track.BestBreak();
    // Without a best break the whole track is filmed. Otherwise the range surrounds it, cut to the
    // track: a break at 200 with steps of 0.02 s, 2 s before and 1 s after gives frames 100 to
    // 250.
    double first = 0, last = double(m_track.frames() - 1);
    if (best) {
        const double at = double(best->frame - m_track.firstFrame);
        first = std::max(first, at - ReplayClipWriter::kLeadIn / m_track.stepSeconds);
        last = std::min(last, at + ReplayClipWriter::kLeadOut / m_track.stepSeconds);
    }
    const std::string folder = clipFolder.empty() ? Storage::PathOf("clips") : clipFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string stem = std::filesystem::path(m_replayPath).stem().string();
    // Drops the 7 characters of "replay-", so replay-00000008-level1.rdr gives
    // clip-00000008-level1.mp4. With no replay path the level number names the clip.
    if (stem.rfind("replay-", 0) == 0) stem = stem.substr(7);
    if (stem.empty()) stem = "level" + std::to_string(m_track.level + 1);
    std::string path = folder + "/clip-" + stem + ".mp4";
    // An existing clip is not overwritten: the second of the same replay ends in -2, the third in
    // -3.
    for (int n = 2; Storage::Exists(path); ++n)
        path = folder + "/clip-" + stem + "-" + std::to_string(n) + ".mp4";

    // A child of the viewer, so it goes with it if the viewer is destroyed during the export.
    GameObject* go = GameObject::Create("ClipCamera", &transform());
    auto* camera = go->AddComponent<Camera>();
    // Starts as a copy of the view's settings. PoseCamera keeps pose, field of view, mask and
    // clear flags in step afterwards.
    if (Camera* view = _camera.get()) {
        camera->clearFlags = view->clearFlags;
        camera->backgroundColor = view->backgroundColor;
        camera->cullingMask = view->cullingMask;
        camera->nearClipPlane = view->nearClipPlane;
        camera->farClipPlane = view->farClipPlane;
        camera->depth = view->depth - 1;
    }
    auto clip = std::make_unique<ReplayClipWriter>();
    std::string error;
    // The spans the game slowed, in this track's frames.
    std::vector<ClipSlowSpan> slow;
    slow.reserve(m_track.slow.size());
    for (const ViewSlow& span : m_track.slow)
        slow.push_back(
            {double(span.from - m_track.firstFrame), double(span.to - m_track.firstFrame), span.rate()});
    // On failure the clip camera is removed and neither m_clip nor the playback state has been
    // touched, so the viewer carries on as before.
    if (!clip->Start(path, width, height, first, last, m_track.stepSeconds, slow, *camera, error)) {
        Destroy(go);
        Log::Warning("Replay viewer: no clip: " + error);
        show("NO CLIP: " + error);
        return false;
    }
    m_clip = std::move(clip);
    m_clipCamera = camera;
    m_playing = false;
    // From here on the clip names the frame to show. Playback is stopped so that it does not
    // resume by itself when the clip ends.
    m_frame = m_clip->NextFrame();
    show("MAKING CLIP 0%");
    Log::Info("Replay viewer: filming " + path);
    return true;
}

void ReplayViewer::FinishExport() {
    // Emptying m_clip first lets Seek and StartExport work again, whichever way the export ended.
    std::unique_ptr<ReplayClipWriter> clip = std::move(m_clip);
    if (Camera* camera = m_clipCamera.get()) Destroy(&camera->gameObject());
    m_clipCamera = Ref<Camera>();
    if (Image* fill = _exportFill.get()) fill->SetFillAmount(1);
    if (clip->failed()) {
        std::error_code ec;
        // A failed clip may have left a partial file. An error in removing it is ignored, as the
        // clip's own failure is what gets reported.
        std::filesystem::remove(clip->path(), ec);
        Log::Error("Replay viewer: the clip failed: " + clip->failure());
        if (Text* t = _tmpExport.get()) t->SetText("CLIP FAILED: " + clip->failure());
        return;
    }
    m_lastClip = clip->path();
    Log::Info("Replay: clip saved " + m_lastClip);
    if (Text* t = _tmpExport.get()) t->SetText("SAVED: " + m_lastClip);
}

void ReplayViewer::Close() {
    // A viewer that is no longer the open one has been closed before, so a repeated call changes
    // nothing and onClosed is not called twice.
    if (TheOpen().get() != this) return;
    if (m_clip) m_clip->Abandon();
    m_clip.reset();
    Release();
    // Cleared before onClosed runs, so the handler finds no viewer open and the rest of a running
    // Update stops at its check.
    TheOpen() = Ref<ReplayViewer>();
    Destroy(&gameObject());
    Log::Info("Replay viewer: closed");
    if (onClosed) onClosed();
}

void ReplayViewer::OnDestroy() {
    // The program ending under a clip being made.
    if (m_clip) m_clip->Abandon();
    Release();
}

// Puts puppet, props, mattress and cracks into their state at m_frame. It derives everything from
// the track and nothing from the previous picture, so jumping backward works like playing forward.
void ReplayViewer::Pose() {
    const int frames = m_track.frames();
    if (frames == 0) return;
    Vector3 p;
    Quaternion q;
    // m_order runs from parents to children, which the world poses set here rely on.
    for (int b : m_order) {
        if (Transform* part = _parts[size_t(b)].get()) {
            m_track.Sample(m_frame, ViewTrack::kFirstBoneSlot + b, p, q);
            part->SetPositionAndRotation(p, q);
        }
    }
    // Bounded by both the stage's props and the track's, so a differing count leaves the surplus
    // unposed.
    for (size_t i = 0; i < _props.size() && int(i) < m_track.propCount; ++i) {
        if (Transform* prop = _props[i].get()) {
            // Prop slots follow one slot plus the bone slots: prop 2 reads slot 3 + kBones.
            m_track.Sample(m_frame, 1 + ViewTrack::kBones + int(i), p, q);
            prop->SetPositionAndRotation(p, q);
        }
    }
    if (Transform* mattress = _mattress.get(); mattress && !m_track.mattress.empty())
        mattress->SetLocalScale(m_track.MattressScale(m_frame));
    // Cracks: a broken bone's crack spreads over kCrackTime from its (latest) break.
    const int at = std::clamp(int(std::floor(m_frame)), 0, frames - 1);
    // One bit per bone, taken from the whole frame at or before m_frame.
    const uint16_t broken = m_track.broken[size_t(at)];
    for (int b = 0; b < ViewTrack::kBones; ++b) {
        float v = 0;
        if (broken & (1u << b)) {
            // Stays huge when the bone is marked broken but no break is listed up to now, which
            // shows the crack fully spread.
            double since = 1e9;
            for (const ViewBreak& brk : m_track.breaks)
                if (brk.bone == b && brk.frame - m_track.firstFrame <= m_frame)
                    since = std::min(since, m_frame - double(brk.frame - m_track.firstFrame));
            // Time since the break as a share of kCrackTime, in percent. With steps of 0.02 s, 7.5
            // frames are 0.15 s, half of 0.3 s, so the weight is 50.
            v = 100.0f * std::clamp(float(since * m_track.stepSeconds / kCrackTime), 0.0f, 1.0f);
        }
        for (const Ref<SkinnedMeshRenderer>& ref : _pieces[size_t(b)]) {
            SkinnedMeshRenderer* skin = ref.get();
            if (!skin) continue;
            const int count = skin->sharedMesh() ? skin->sharedMesh()->blendShapeCount() : 0;
            // The first blend shape stands for the others, since they get the same weight. A piece
            // already at this value is skipped, and with it its material.
            if (count && skin->GetBlendShapeWeight(0) == v) continue;
            for (int i = 0; i < count; ++i) skin->SetBlendShapeWeight(i, v);
            // The material takes the same progress as 0 to 1 instead of 0 to 100.
            if (Material* m = skin->material()) m->SetFloat("_Fill", v / 100.0f);
        }
    }
}

// Places the view camera from the orbit or from the recorded camera slot, then updates the wall
// cutouts and the clip camera, which both depend on that pose.
void ReplayViewer::PoseCamera() {
    Camera* camera = _camera.get();
    if (!camera || m_track.frames() == 0) return;
    Vector3 p;
    Quaternion q;
    if (m_free) {
        Vector3 target;
        m_track.Sample(m_frame, ViewTrack::kFirstBoneSlot + int(TypeBone::Pelvic), target, q);
        const float yaw = glm::radians(m_yaw), pitch = glm::radians(m_pitch);
        // Unit vector from the pelvis to the eye: yaw 0 and pitch 0 give (0, 0, 1), and a positive
        // pitch raises the eye.
        const Vector3 dir(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
        camera->transform().SetPosition(target + dir * m_distance);
        camera->transform().LookAt(target);
        camera->fieldOfView = 50;
    } else {
        m_track.Sample(m_frame, ViewTrack::kCameraSlot, p, q);
        camera->transform().SetPositionAndRotation(p, q);
        camera->fieldOfView = m_track.fieldOfView;
    }
    Vector3 target;
    m_track.Sample(m_frame, ViewTrack::kFirstBoneSlot + int(TypeBone::Pelvic), target, q);
    // The opening centers on the pelvis in both camera modes, so it is sampled again outside the
    // branch.
    Cutout(*camera, target);
    if (Camera* clip = m_clipCamera.get()) {
        // Copied after the view camera is placed, so turning, zooming or switching to x-ray during
        // an export shows in the clip.
        clip->transform().SetPositionAndRotation(camera->transform().position(),
                                                 camera->transform().rotation());
        clip->fieldOfView = camera->fieldOfView;
        clip->cullingMask = camera->cullingMask;
        clip->clearFlags = camera->clearFlags;
    }
}

void ReplayViewer::Cutout(const Camera& camera, const Vector3& target) {
    static const int kPos = Shader::PropertyToID("_CutoutPos");
    static const int kSize = Shader::PropertyToID("_CutoutSize");
    static const int kFalloff = Shader::PropertyToID("_FalloffSize");
    // Growing fills in false and leaves existing flags alone, so walls opened on the last pass are
    // still known.
    m_cutting.resize(_cutouts.size(), false);
    const Vector3 eye = camera.transform().position();
    // Stops short of the ragdoll, so the wall it lies against stays whole.
    const Vector3 to = target - eye;
    const float length = glm::length(to);
    // From an eye 10 units away the segment ends at 9.5. Within half a unit it shrinks to the eye
    // itself.
    const Vector3 end = length > 0.5f ? eye + to * ((length - 0.5f) / length) : eye;
    const Vector3 v = camera.WorldToViewportPoint(target);
    // Dividing y by the aspect brings it to the scale of x, so the opening is round on screen. At
    // an aspect of 0.5, a viewport y of 0.5 becomes 1.
    const Vector4 at(v.x, v.y / Screen::aspect(), 0, 0);
    for (size_t i = 0; i < _cutouts.size(); ++i) {
        Renderer* r = _cutouts[i].get();
        if (!r) continue;
        const bool cut = !m_xray && SegmentHits(eye, end, r->bounds());
        // A wall that was not cut and still is not needs no work. One that was cut until now
        // passes once more, with size 0, which closes its hole.
        if (!cut && !m_cutting[i]) continue;
        // The renderer's own material instances are written, so other objects sharing the base
        // material keep their walls whole.
        for (const MaterialPtr& m : r->instancedMaterials()) {
            if (!m) continue;
            m->SetVector(kPos, at);
            m->SetFloat(kSize, cut ? kCutoutSize : 0.0f);
            m->SetFloat(kFalloff, kCutoutFalloff);
        }
        m_cutting[i] = cut;
    }
}

// Brings the controls in line with the state. It changes no playback state, so any setter can call
// it, several times in a frame if need be.
void ReplayViewer::Refresh() {
    const int frames = std::max(1, m_track.frames());
    // A track of one frame has no length to divide by, so its playhead stays at the start.
    const float x = frames > 1 ? float(m_frame / double(frames - 1)) : 0.0f;
    // Positions count from the bar's middle: on a bar 600 wide, x = 0.25 puts the playhead at
    // -150.
    if (RectTransform* bar = _timeline.get()) {
        if (RectTransform* head = _playhead.get())
            head->SetAnchoredPosition({(x - 0.5f) * bar->rect().width, head->anchoredPosition().y});
    }
    if (Image* fill = _timelineFill.get()) fill->SetFillAmount(x);
    // Tenths of a second: the text changes only when it reads differently.
    const int tenths = int(std::lround(m_frame * m_track.stepSeconds * 10));
    const int total = int(std::lround(duration() * 10));
    if (Text* t = _tmpTime.get(); t && (tenths != m_shownTenths || total != m_shownTotal)) {
        char text[48];
        std::snprintf(text, sizeof text, "%d.%d s / %d.%d s", tenths / 10, tenths % 10, total / 10,
                      total % 10);
        t->SetText(text);
        m_shownTenths = tenths;
        m_shownTotal = total;
    }
    for (size_t i = 0; i < _speedFaces.size(); ++i)
        if (Image* face = _speedFaces[i].get())
            face->sprite = Sprites::Get(int(i) == m_speedIndex ? "button_yellow" : "button_blue");
    if (Image* icon = _playIcon.get()) icon->sprite = Sprites::Get(m_playing ? "icon_pause" : "icon_play");
    // The text is compared first, so it is not set again while the mode stays the same.
    if (Text* t = _tmpCamera.get(); t && t->text() != (m_free ? "FREE" : "GAME"))
        t->SetText(m_free ? "FREE" : "GAME");
    if (Image* face = _cameraFace.get())
        face->sprite = Sprites::Get(m_free ? "button_yellow" : "button_purple");
    if (Image* face = _xrayFace.get())
        face->sprite = Sprites::Get(m_xray ? "button_yellow" : "button_purple");
    if (Image* face = _hdFace.get()) face->sprite = Sprites::Get(m_hd ? "button_yellow" : "button_purple");
    if (m_clip && !m_clip->done()) {
        const int percent = int(m_clip->progress() * 100);
        if (Image* fill = _exportFill.get()) fill->SetFillAmount(m_clip->progress());
        // The label is rebuilt when the whole percent changes, while the bar above moves with the
        // exact progress.
        if (Text* t = _tmpExport.get(); t && percent != m_shownPercent)
            t->SetText("MAKING CLIP " + std::to_string(percent) + "%");
        m_shownPercent = percent;
    }
    // Hidden while a clip is being made, since StartExport would refuse another one.
    if (GameObject* button = _exportButton.get()) button->SetActive(!exporting());
    if (GameObject* button = _hdButton.get()) button->SetActive(!exporting());
}

void ReplayViewer::Keys() {
    // Returns at once, as the viewer is closed and the other keys have nothing left to act on.
    if (Input::GetKeyDown(Key::Escape)) return Close_OnClick();
    if (Input::GetKeyDown(Key::Space)) PlayPause_OnClick();
    if (Input::GetKeyDown(Key::Right)) Step();
    if (Input::GetKeyDown(Key::Left)) {
        m_playing = false;
        // Mirror of Step: 12.4 goes back to 12 and 12 to 11. The small subtraction lets 12.0000001
        // count as 12.
        Seek(std::ceil(m_frame - 1e-6) - 1);
    }
}

void ReplayViewer::Pinch() {
    const float wheel = Input::mouseScrollDelta().y;
    // One notch up gives 0.88 and moves closer, one notch down gives about 1.14 and moves away. As
    // a power, opposite turns cancel out.
    if (wheel != 0) Zoom(std::pow(0.88f, wheel));
    const auto& touches = Input::touches();
    if (touches.size() < 2) {
        // Forgetting the spread when a finger lifts keeps the next pinch from being compared with
        // this one.
        m_lastPinch = 0;
        return;
    }
    const float spread = glm::length(touches[0].position - touches[1].position);
    // The first frame with two touches just measures. After that, fingers going from 200 to 250
    // pixels apart give 0.8 and bring the eye closer.
    if (m_lastPinch > 0 && spread > 1) Zoom(m_lastPinch / spread);
    m_lastPinch = spread;
}

void ReplayViewer::Update() {
    // Skips a viewer that has been closed but still receives an update.
    if (TheOpen().get() != this) return;
    // An export takes precedence over playback: the frame comes from the clip, independent of how
    // long this update took.
    if (m_clip) {
        if (m_clip->done())
            FinishExport();
        else
            m_frame = m_clip->NextFrame();
    } else if (m_playing) {
        // Unscaled time, because Hold stops the game's own. At steps of 0.02 s and half speed, an
        // update of 0.01 s moves on by 0.25 frames.
        m_frame += double(Time::unscaledDeltaTime()) / m_track.stepSeconds * speed();
        if (m_frame >= m_track.frames() - 1) {
            // Stops exactly on the last frame, which is where SetPlaying recognizes the end and
            // starts over.
            m_frame = m_track.frames() - 1;
            m_playing = false;
        }
    }
    Keys();
    // Keys may have closed the viewer, and the stage must not be posed after that.
    if (TheOpen().get() != this) return;
    Pinch();
    Pose();
    PoseCamera();
    Refresh();
}

void ReplayViewer::Click() {
    // Uses no member of the viewer, which is why Close_OnClick can call it after closing.
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

void ReplayViewer::Speed_OnClick(int index) {
    SetSpeed(index);
    Click();
}

void ReplayViewer::PlayPause_OnClick() {
    SetPlaying(!m_playing);
    Click();
}

void ReplayViewer::Step_OnClick() {
    Step();
    Click();
}

void ReplayViewer::Camera_OnClick() {
    SetFreeCamera(!m_free);
    Click();
}

void ReplayViewer::XRay_OnClick() {
    SetXRay(!m_xray);
    Click();
}

void ReplayViewer::SetHD(bool hd) {
    // Read when the next export starts, so a clip already running keeps its size. The button's
    // face follows at the next Refresh.
    m_hd = hd;
}

void ReplayViewer::Export_OnClick() {
    // Both sizes are upright 9:16 pictures, the HD one with twice the width and height.
    if (m_hd)
        StartExport(1080, 1920);
    else
        StartExport(540, 960);
    Click();
}

void ReplayViewer::HD_OnClick() {
    SetHD(!m_hd);
    Click();
}

void ReplayViewer::Close_OnClick() {
    Close();
    Click();
}

}  // namespace rd
