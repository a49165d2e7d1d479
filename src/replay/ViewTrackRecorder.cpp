/*
 * Writes one row of quantised poses per fixed step into ring buffers, then copies the rows out in
 * time order when play stops. Start registers the play event and the step callback; OnPlayGame
 * clears the state of the last level and sizes the buffers; Capture then runs each step and calls
 * Finish itself once the game is no longer playing. m_captured ties the parts together: it stamps
 * breaks and slowed spans, and taken modulo kMaxFrames it is the row index shared by the pose,
 * broken-bone and mattress rings.
 */
#include "replay/ViewTrackRecorder.h"

#include <algorithm>
#include <cmath>

#include "base/EnumNames.h"
#include "base/EventManager.h"
#include "base/Saturating.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "level/GameLevel.h"
#include "level/LevelPrimitive.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "player/GameConfig.h"
#include "player/PlayerBonusLevel.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"
#include "player/SpringMattress.h"

namespace rd {
namespace {

// Frames the ring grows by: twenty seconds of steps, so most levels fit the first chunk.
constexpr int kChunkFrames = 1000;
// After the physics step and the camera brain's fixed-step update.
constexpr int kCaptureOrder = 1000;

// A bonus level has its ragdoll on a player object of its own, so the level kind decides where to
// look. Null means there is no ragdoll yet, and ResolveParts then tries again on the next step.
RagdollControl* RagdollInPlay() {
    GamePlayController* game = GamePlayController::I();
    if (!game) return nullptr;
    if (game->IsLevelBonus())
        return game->_playerBonusLevel ? game->_playerBonusLevel->_ragdollControl.get() : nullptr;
    PlayerController* player = game->PlayerController();
    return player ? player->RagdollControl() : nullptr;
}

// Depth first, testing a node before its children, so the first match in child order wins when a
// name occurs twice.
Transform* FindPart(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t;
    for (int i = 0; i < t.childCount(); ++i)
        if (Transform* found = FindPart(*t.GetChild(i), name)) return found;
    return nullptr;
}

/// The same rotation as `q`, on the side of `previous`, so consecutive frames code small steps.
Quaternion Near(const Quaternion& q, const ViewPose& previous) {
    // q and -q are the same rotation, and a negative dot product means the two lie on opposite
    // sides. The 4095 scale of `previous` does not change the sign: against (0, 0, 0, 4095), a q
    // with w = -0.9 gives about -3686 and is negated.
    const float dot = q.x * previous.qx + q.y * previous.qy + q.z * previous.qz + q.w * previous.qw;
    return dot < 0 ? -q : q;
}

}  // namespace

ViewTrackRecorder::ViewTrackRecorder(Engine& engine) : m_engine(engine) {}

// Both registrations hold `this`, so they have to go before the object does.
ViewTrackRecorder::~ViewTrackRecorder() {
    EventManager::OnPlayGame.Unsubscribe(this, &ViewTrackRecorder::OnPlayGame);
    if (m_systemId) m_engine.RemoveSystem(m_systemId);
}

void ViewTrackRecorder::Start() {
    // A second system would capture every step twice, so a repeated call does nothing.
    if (m_systemId) return;
    EventManager::OnPlayGame.Subscribe(this, &ViewTrackRecorder::OnPlayGame);
    m_systemId = m_engine.AddSystem(
        EnginePhase::FixedStep, [this] { Capture(); }, kCaptureOrder);
    m_breaks.reserve(64);
    m_slow.reserve(64);
    m_props.reserve(ViewTrack::kMaxProps);
}

void ViewTrackRecorder::OnPlayGame() {
    GameMaster* master = GameMaster::I();
    GamePlayController* game = GamePlayController::I();
    if (!master || !game) return;
    m_header = ViewTrack{};
    m_header.level = GameMaster::LEVEL();
    m_header.skin = DataManager::I() ? DataManager::I()->SaveData().IDSkinSelected : 0;
    // A skin outside 0 to 255 is filmed as skin 0.
    if (m_header.skin < 0 || m_header.skin > 255) m_header.skin = 0;
    m_header.bonus = game->IsLevelBonus();
    m_header.stepSeconds = Time::fixedDeltaTime();
    if (Camera* camera = Camera::main()) m_header.fieldOfView = camera->fieldOfView;
    m_props.clear();
    // The props the level builder keeps apart from the batched geometry, in level-file order.
    if (GameLevel* level = FindObjectOfType<GameLevel>())
        if (Transform* props = level->transform().Find("Props"))
            for (int i = 0; i < props->childCount() && int(m_props.size()) < ViewTrack::kMaxProps; ++i)
                if (props->GetChild(i)->gameObject().GetComponent<LevelPrimitive>())
                    m_props.emplace_back(props->GetChild(i));
    // Must be set before Stride() is read below, since the row width depends on it: with 3 props a
    // row has 1 + 11 + 3 = 15 slots.
    m_header.propCount = int32_t(m_props.size());
    SpringMattress* mattress = m_header.bonus ? FindObjectOfType<SpringMattress>() : nullptr;
    m_mattress = mattress ? Ref<Transform>(&mattress->transform()) : Ref<Transform>();
    // Kept apart from the reference so that the scale ring still gets an entry for each frame if
    // the mattress goes away during play.
    m_filmsMattress = mattress != nullptr;
    m_slow.clear();
    // Cleared so that ResolveParts looks the bones up again in this level's ragdoll.
    for (auto& part : m_parts) part = Ref<Transform>();
    m_breaks.clear();
    m_broken.clear();
    m_brokenMask = 0;
    m_captured = 0;
    m_recording = true;
    // The previous level's frames are in its finished track; the ring is laid out anew.
    m_stride = m_header.Stride();
    // Room for the longest track is asked for now, while the level starts; the system backs its
    // pages only as Grow() fills them, so memory still follows the level's length, and growing
    // during the fall neither allocates nor copies.
    m_ring.reserve(size_t(ViewTrack::kMaxFrames) * size_t(m_stride));
    m_ringBroken.reserve(size_t(ViewTrack::kMaxFrames));
    if (m_filmsMattress) m_ringMattress.reserve(size_t(ViewTrack::kMaxFrames));
    // Only the logical capacity restarts. The vectors keep their size from an earlier level, and
    // old rows do no harm because Capture writes a whole row before Finish reads it.
    m_capacity = 0;
    Grow();
}

// Capacity goes 1000, 2000 and so on up to 9000 frames. The buffers are only ever enlarged, so a
// level with a narrower row may find them big enough already.
void ViewTrackRecorder::Grow() {
    m_capacity = std::min(m_capacity + kChunkFrames, ViewTrack::kMaxFrames);
    if (m_ring.size() < size_t(m_capacity) * size_t(m_stride))
        m_ring.resize(size_t(m_capacity) * size_t(m_stride));
    if (m_ringBroken.size() < size_t(m_capacity)) m_ringBroken.resize(size_t(m_capacity));
    if (m_filmsMattress && m_ringMattress.size() < size_t(m_capacity))
        m_ringMattress.resize(size_t(m_capacity));
}

bool ViewTrackRecorder::ResolveParts() {
    // Bone 0 stands for the whole set, because the loop below fills every entry in one go.
    if (m_parts[0]) return true;
    RagdollControl* ragdoll = RagdollInPlay();
    if (!ragdoll) return false;
    for (int b = 0; b < ViewTrack::kBones; ++b) {
        Transform* part = FindPart(ragdoll->transform(), std::string(EnumName(TypeBone(b))));
        // A bone without a transform of its name follows the ragdoll's root, so its slot still
        // gets a pose.
        m_parts[size_t(b)] = part ? Ref<Transform>(part) : Ref<Transform>(&ragdoll->transform());
    }
    return true;
}

// Compares the game's running count for each bone with the count last seen and adds one entry per
// new break: seen 1 and count 3 give two entries with the same frame.
void ViewTrackRecorder::NoteBreaks(int frame) {
    GamePlayController* game = GamePlayController::I();
    if (!game || !game->BoneBreakDict()) return;
    GameConfig* config = GameConfig::I();
    for (const auto& [bone, count] : *game->BoneBreakDict()) {
        int32_t& seen = m_broken[bone];
        const int b = int(bone);
        // Other values have no slot in m_parts and no bit in the mask.
        if (b < 0 || b >= ViewTrack::kBones) continue;
        for (; seen < count; ++seen) {
            std::optional<int32_t> price = config ? config->GetMoneyByBone(bone) : std::nullopt;
            ViewBreak brk;
            brk.frame = frame;
            brk.bone = uint8_t(b);
            // Five times the bone's price, so 20 is noted as 100; a bone without a price is still
            // noted, with amount 0.
            brk.amount = Saturating::Mul(price.value_or(0), int32_t(5));
            Transform* part = m_parts[size_t(b)].get();
            // Going through ViewPose gives the same millimetre rounding as the filmed poses. The
            // rotation is a filler, and only x, y and z are used.
            ViewPose at = ViewPose::Of(part ? part->position() : Vector3(0.0f), Quaternion(1, 0, 0, 0));
            brk.x = at.x;
            brk.y = at.y;
            brk.z = at.z;
            m_breaks.push_back(brk);
            m_brokenMask = uint16_t(m_brokenMask | (1u << b));
        }
    }
}

void ViewTrackRecorder::Capture() {
    if (!m_recording) return;
    GameMaster* master = GameMaster::I();
    // Any state but Playing ends the track before a row is written for this step, and filming
    // resumes only with the next OnPlayGame.
    if (!master || master->TypeStateGame() != TypeStateGame::Playing) {
        Finish();
        return;
    }
    // Parts come first because NoteBreaks reads their positions. Breaks come before the row is
    // written, so the mask stored with frame m_captured already includes them.
    ResolveParts();
    NoteBreaks(m_captured);
    // Below the three minutes the ring is filled in order and grows a chunk when full; from
    // then on it wraps.
    if (m_captured < ViewTrack::kMaxFrames && m_captured == m_capacity) Grow();
    const int slot = m_captured % ViewTrack::kMaxFrames;
    // Adding kMaxFrames - 1 steps back one row without going negative: at frame 9000 the slot is 0
    // and the previous one 8999.
    const int prevSlot = (m_captured + ViewTrack::kMaxFrames - 1) % ViewTrack::kMaxFrames;
    // Taken after Grow, since a resize could move the rows.
    ViewPose* row = &m_ring[size_t(slot) * size_t(m_stride)];
    const ViewPose* prev = m_captured ? &m_ring[size_t(prevSlot) * size_t(m_stride)] : row;
    auto put = [&](int s, Transform* t) {
        // A missing object holds its last pose instead of jumping to the origin; on the first
        // frame it gets the default pose.
        if (!t) {
            row[s] = m_captured ? prev[s] : ViewPose{};
            return;
        }
        const Quaternion q = m_captured ? Near(t->rotation(), prev[s]) : t->rotation();
        row[s] = ViewPose::Of(t->position(), q);
    };
    Camera* camera = Camera::main();
    put(ViewTrack::kCameraSlot, camera ? &camera->transform() : nullptr);
    for (int b = 0; b < ViewTrack::kBones; ++b) put(ViewTrack::kFirstBoneSlot + b, m_parts[size_t(b)].get());
    for (int p = 0; p < m_header.propCount; ++p) put(1 + ViewTrack::kBones + p, m_props[size_t(p)].get());
    m_ringBroken[size_t(slot)] = m_brokenMask;
    if (m_filmsMattress) {
        Transform* mattress = m_mattress.get();
        m_ringMattress[size_t(slot)] = mattress ? ViewScale::Of(mattress->localScale()) : ViewScale{};
    }
    // The step's game time ran at the time scale: a break sequence plays slowed down.
    const float scale = Time::timeScale();
    if (scale > 0 && scale < 1) {
        // The clamp keeps a slowed step distinct from full speed and from a stop: 0.9996 rounds to
        // 1000 and is stored as 999, 0.0003 as 1.
        const auto permille = uint16_t(std::clamp(int(std::lround(scale * 1000)), 1, 999));
        // `to` is exclusive, so a span ending at m_captured touches this step. Steps 40, 41 and 42
        // at 300 become {40, 43, 300}; a gap or another rate opens a new span.
        if (!m_slow.empty() && m_slow.back().to == m_captured && m_slow.back().permille == permille)
            ++m_slow.back().to;
        else
            m_slow.push_back({m_captured, m_captured + 1, permille});
    }
    ++m_captured;
}

const ViewTrack* ViewTrackRecorder::Finish() {
    if (!m_recording) return last();
    m_recording = false;
    // A level that ended before its first step leaves the earlier track in place.
    if (m_captured == 0) return last();
    ViewTrack t = m_header;
    // After 9500 steps, frames is 9000 and first is 500, so the copy reads slots 500 to 8999 and
    // then 0 to 499.
    const int frames = std::min(m_captured, ViewTrack::kMaxFrames);
    const int first = m_captured - frames;
    const int stride = t.Stride();
    t.firstFrame = first;
    t.poses.resize(size_t(frames) * size_t(stride));
    t.broken.resize(size_t(frames));
    for (int f = 0; f < frames; ++f) {
        const int slot = (first + f) % ViewTrack::kMaxFrames;
        for (int s = 0; s < stride; ++s)
            t.poses[size_t(f) * size_t(stride) + size_t(s)] =
                m_ring[size_t(slot) * size_t(stride) + size_t(s)];
        t.broken[size_t(f)] = m_ringBroken[size_t(slot)];
    }
    // Copied whole, including breaks from before firstFrame, with frames still counted from the
    // start of play.
    t.breaks = m_breaks;
    if (m_filmsMattress) {
        t.mattress.resize(size_t(frames));
        for (int f = 0; f < frames; ++f)
            t.mattress[size_t(f)] = m_ringMattress[size_t((first + f) % ViewTrack::kMaxFrames)];
    }
    // Spans that ended before the kept part are dropped and one that straddles its start is cut:
    // with first = 500, {480, 510} becomes {500, 510} and {450, 500} goes.
    for (const ViewSlow& span : m_slow)
        if (span.to > first) t.slow.push_back({std::max(span.from, first), span.to, span.permille});
    m_last = std::move(t);
    // Points into m_last, whose contents the next finished level replaces.
    return &*m_last;
}

}  // namespace rd
