#pragma once
// Watches a recorded level again from its view track, over whatever the game shows. Opening
// holds the game still (TimeScale's hold: the world's clock and every scaled timer of the
// screen below stop), switches off the game's cameras, lights, canvases and keyboard shortcuts,
// and shows a stage of the level's look with a puppet of the recorded skin posed from the
// track. Closing switches back exactly what it switched off and destroys everything it built,
// so the game goes on from the same moment.
//
// Time on the stage runs on the unscaled clock at the chosen speed (1, 1/2, 1/4, 1/16), paused,
// or a step at a time; any moment is at hand at once (the track holds every pose). The camera is
// either the game's own follow view as recorded or a free orbit around the ragdoll (drag on the
// view to turn it, wheel or pinch to zoom). X-ray shows the puppet's bones as the game's x-ray
// camera does. The widgets are made by the builder installed with SetBuilder; the builder sets
// the fields below.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "replay/ViewTrack.h"

namespace rd {

class Camera;
class Canvas;
class GameObject;
class Image;
class Light;
class RectTransform;
class Renderer;
class ReplayClipWriter;
class SkinnedMeshRenderer;
class Text;
class Transform;

class ReplayViewer : public Behaviour {
public:
    /// The speeds offered, fastest first.
    static constexpr std::array<float, 4> kSpeeds = {1.0f, 0.5f, 0.25f, 1.0f / 16};
    /// Layers of the stage, the puppet's skin and the puppet's bones: the viewer's camera sees
    /// none of the game's own objects (its character has x-ray bones too).
    static constexpr int kStageLayer = 28;
    static constexpr int kPuppetLayer = 29;
    static constexpr int kPuppetXRayLayer = 30;
    /// A tap on a break's mark lands this long before it, so the break is seen coming.
    static constexpr float kMarkLead = 0.75f;
    /// Behind the bones in x-ray, as the game's x-ray camera clears.
    static inline const Color kXRayBackground = Color::Hex(0x07142B);

    /// Makes the viewer's objects for `track` (stage, puppet, camera, widgets) under `root` and
    /// returns the viewer it added there; null when the level is unknown.
    ReplayViewer();
    ~ReplayViewer() override;

    using Builder = std::function<ReplayViewer*(GameObject& root, const ViewTrack& track)>;
    static void SetBuilder(Builder builder);

    /// Opens over the game; `replayPath` names the replay file (clips are named after it).
    /// Null, with a warning, when a viewer is already open or the track cannot be shown.
    static ReplayViewer* Open(ViewTrack track, std::string replayPath = "");
    /// Opens the level played last (the win screens' REPLAY).
    static void WatchLast_OnClick();
    /// The open viewer, or null.
    static ReplayViewer* Current();
    /// Called once a viewer has closed (the --replay run quits then).
    static inline std::function<void()> onClosed;
    /// Where clips go; "" is clips/ in the data folder. A --replay run plays in a folder of its
    /// own and keeps its clips in the player's.
    static inline std::string clipFolder;

    // Set by the builder.
    Ref<Camera> _camera;    ///< the stage's camera, drawn over the whole screen
    Ref<Transform> _stage;  ///< the level's look
    std::array<Ref<Transform>, ViewTrack::kBones> _parts;  ///< the puppet's body parts
    std::vector<Ref<Transform>> _props;
    Ref<Transform> _mattress;  ///< the stage's bonus mattress, squashed as recorded
    /// The stage's walls drawn with the cut-out shader: those between the camera and the
    /// ragdoll open around it, as the game's camera makes them.
    std::vector<Ref<Renderer>> _cutouts;
    /// Per bone, the puppet's pieces that show its cracks.
    std::array<std::vector<Ref<SkinnedMeshRenderer>>, ViewTrack::kBones> _pieces;
    Ref<Canvas> _canvas;
    Ref<Text> _tmpTime;
    Ref<Text> _tmpTitle;
    Ref<RectTransform> _timeline;  ///< the bar; its width is the whole track
    Ref<Image> _timelineFill;
    Ref<RectTransform> _playhead;
    std::vector<Ref<Image>> _speedFaces;  ///< in kSpeeds order
    Ref<Image> _playIcon;
    Ref<Text> _tmpCamera;
    Ref<Image> _xrayFace;
    Ref<Image> _cameraFace;
    Ref<GameObject> _exportBar;
    Ref<Image> _exportFill;
    Ref<Text> _tmpExport;
    Ref<GameObject> _exportButton;
    Ref<GameObject> _hdButton;
    Ref<Image> _hdFace;

    const ViewTrack& track() const { return m_track; }
    const std::string& replayPath() const { return m_replayPath; }
    /// Track frames (fractional).
    double frame() const { return m_frame; }
    float speed() const { return kSpeeds[size_t(m_speedIndex)]; }
    bool playing() const { return m_playing; }
    bool freeCamera() const { return m_free; }
    bool xray() const { return m_xray; }
    /// Clips at 1080×1920 instead of 540×960.
    bool hd() const { return m_hd; }
    void SetHD(bool hd);
    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }
    float distance() const { return m_distance; }
    /// Seconds of game time from the track's start to its end.
    double duration() const;

    void Seek(double frame);
    /// Jumps to the break's mark (kMarkLead before it) and plays.
    void JumpToBreak(size_t index);
    /// `x` from 0 (start) to 1 (end) along the timeline.
    void Scrub(float x);
    void SetSpeed(int index);
    void SetPlaying(bool playing);
    /// One track step forward, paused.
    void Step();
    /// Turns the free camera by a drag of `pixels` (screen pixels); the free camera takes over.
    void Orbit(const Vector2& pixels);
    /// Multiplies the free camera's distance (below 1 comes closer).
    void Zoom(float factor);
    void SetFreeCamera(bool free);
    void SetXRay(bool on);
    /// Films the clip (the best break, or the whole fall) into clips/ of the data folder, one
    /// frame per game frame, slowed where the game slowed. False, with the reason shown, when no
    /// clip can be made here.
    bool StartExport(int width = 540, int height = 960);
    bool exporting() const;
    /// The last clip written, or "".
    const std::string& lastClip() const { return m_lastClip; }
    /// Restores the game and destroys the viewer's objects.
    void Close();

    void Speed_OnClick(int index);
    void PlayPause_OnClick();
    void Step_OnClick();
    void Camera_OnClick();
    void XRay_OnClick();
    void Export_OnClick();
    void HD_OnClick();
    void Close_OnClick();

    void Update() override;
    void OnDestroy() override;

private:
    void Hold();
    void Release();
    void Pose();
    void PoseCamera();
    void Refresh();
    void Click();
    void Pinch();
    void Keys();
    void FinishExport();
    void Cutout(const Camera& camera, const Vector3& target);

    ViewTrack m_track;
    std::string m_replayPath;
    double m_frame = 0;
    int m_speedIndex = 0;
    bool m_playing = true;
    bool m_free = false;
    bool m_xray = false;
    bool m_hd = false;
    bool m_held = false;
    float m_yaw = 30, m_pitch = 20, m_distance = 6;
    float m_lastPinch = 0;
    std::array<int, ViewTrack::kBones> m_order{};  ///< parts, parents before children
    std::vector<bool> m_cutting;                   ///< per _cutouts entry: open now
    std::vector<Ref<Camera>> m_cameras;
    std::vector<Ref<Light>> m_lights;
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Ref<Behaviour>> m_stopped;  ///< game behaviours switched off while open
    struct Look;
    std::shared_ptr<Look> m_look;  ///< the scene-wide look to put back
    std::unique_ptr<ReplayClipWriter> m_clip;
    Ref<Camera> m_clipCamera;
    std::string m_lastClip;
    int m_shownTenths = -1, m_shownTotal = -1, m_shownPercent = -1;
};

}  // namespace rd
