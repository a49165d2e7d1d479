#pragma once
// Films every level as it plays, normal play and replay playback alike, into a ViewTrack: after
// each physics step, the world pose of the game's camera, of the ragdoll's body parts and of the
// level's moving props, the broken bones and the new breaks, the bonus mattress's squash and the
// steps the game played slowed down. Steps, not frames: the bodies move
// only in steps, so every track frame is a new pose and the track keeps game time (a pause
// adds nothing to it). Frames go into a ring laid out at level start for that level's parts,
// which grows by chunks of many seconds up to ViewTrack::kMaxFrames (a longer level keeps its
// end), so a steady frame allocates nothing; the track is put together when play ends.
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "base/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "replay/ViewTrack.h"

namespace rd {

class Transform;

class ViewTrackRecorder final : public EngineModule {
public:
    explicit ViewTrackRecorder(Engine& engine);
    ~ViewTrackRecorder() override;
    /// Films the levels started from now on.
    void Start();
    bool recording() const { return m_recording; }
    /// Ends the level being filmed (nothing when none is) and returns the last track finished,
    /// or null when no level was filmed yet.
    const ViewTrack* Finish();
    const ViewTrack* last() const { return m_last ? &*m_last : nullptr; }

private:
    void OnPlayGame();
    void Capture();
    bool ResolveParts();
    void NoteBreaks(int frame);
    void Grow();

    Engine& m_engine;
    int m_systemId = 0;
    bool m_recording = false;
    int m_captured = 0;  ///< steps written since play began
    ViewTrack m_header;  ///< level, skin, props of the level being filmed
    std::array<Ref<Transform>, ViewTrack::kBones> m_parts;
    std::vector<Ref<Transform>> m_props;
    int m_stride = 0;                    ///< slots a frame in the ring: the level's Stride()
    int m_capacity = 0;                  ///< frames the ring holds now
    std::vector<ViewPose> m_ring;        ///< m_capacity · m_stride
    std::vector<uint16_t> m_ringBroken;  ///< m_capacity
    std::vector<ViewBreak> m_breaks;
    Ref<Transform> m_mattress;  ///< the bonus level's, when it has one
    bool m_filmsMattress = false;
    std::vector<ViewScale> m_ringMattress;  ///< m_capacity, in a bonus level
    std::vector<ViewSlow> m_slow;
    std::map<TypeBone, int32_t> m_broken;  ///< break counts as last seen
    uint16_t m_brokenMask = 0;
    std::optional<ViewTrack> m_last;
};

}  // namespace rd
