#pragma once
// What a level looked like as it played, physics step by physics step: the world pose of the
// game's camera, of every body part of the ragdoll and of every moving prop, which bones had
// broken, each break, a bonus mattress's squash and the steps the game played slowed down. The
// replay viewer draws from it, so any moment of the fall is at hand at once without simulating
// it again. Poses are quantised (millimetres; quaternion parts in 1/4095) and coded per value as
// the difference from a straight-line prediction, with runs of exact predictions folded: a fall
// of a minute takes well under a hundred kilobytes. DecodeViewTrack is a pure function of bytes;
// it reads format 1 too (no mattress, no slowed steps).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rd {

struct ViewPose {
    int32_t x = 0, y = 0, z = 0;                ///< millimetres
    int16_t qx = 0, qy = 0, qz = 0, qw = 4095;  ///< unit quaternion × 4095

    static ViewPose Of(const Vector3& position, const Quaternion& rotation);
    Vector3 position() const;
    Quaternion rotation() const;
    bool operator==(const ViewPose&) const = default;
};

struct ViewBreak {
    int32_t frame = 0;  ///< track frames since play began
    uint8_t bone = 0;   ///< TypeBone
    int32_t amount = 0;
    int32_t x = 0, y = 0, z = 0;  ///< where the bone was, millimetres

    Vector3 position() const;
    bool operator==(const ViewBreak&) const = default;
};

/// A bonus mattress's scale, per mille on each axis (its squash on landing).
struct ViewScale {
    int16_t x = 1000, y = 1000, z = 1000;

    static ViewScale Of(const Vector3& scale);
    Vector3 scale() const;
    bool operator==(const ViewScale&) const = default;
};

/// Steps the game played slowed down (its break sequence): [from, to) in track frames since play
/// began, at `permille` of real time.
struct ViewSlow {
    int32_t from = 0, to = 0;
    uint16_t permille = 1000;

    float rate() const { return float(permille) / 1000.0f; }
    bool operator==(const ViewSlow&) const = default;
};

struct ViewTrack {
    /// 2 adds the mattress and the slowed spans; 1 still reads (without them).
    static constexpr uint16_t kFormat = 2;
    static constexpr int kBones = 11;
    static constexpr int kMaxProps = 8;
    /// Three minutes of 50 Hz steps; a longer level keeps its last three minutes (the fall).
    static constexpr int kMaxFrames = 50 * 60 * 3;
    static constexpr int kCameraSlot = 0;
    static constexpr int kFirstBoneSlot = 1;

    int32_t level = 0;  ///< 0-based, as the save counts
    int32_t skin = 0;   ///< TypeSkin
    bool bonus = false;
    float fieldOfView = 60;     ///< of the game's camera, degrees
    float stepSeconds = 0.02f;  ///< game seconds from one track frame to the next
    int32_t firstFrame = 0;     ///< track frames since play began at the track's frame 0
    int32_t propCount = 0;
    /// Frame-major: frame f, slot s at f · Stride() + s. Slot 0 the game's camera, then the
    /// bones in TypeBone order, then the props.
    std::vector<ViewPose> poses;
    std::vector<uint16_t> broken;     ///< per frame: bit b set once bone b has broken
    std::vector<ViewBreak> breaks;    ///< in frame order
    std::vector<ViewScale> mattress;  ///< one a frame in a bonus level; empty when there is none
    std::vector<ViewSlow> slow;       ///< in frame order, not overlapping

    int Stride() const { return 1 + kBones + propCount; }
    int frames() const { return int(broken.size()); }
    /// The break with the highest amount (the earliest of equals), or null.
    const ViewBreak* BestBreak() const;
    /// Slot `slot` at `frame` (track frames, fractional: the poses either side are blended).
    void Sample(double frame, int slot, Vector3& position, Quaternion& rotation) const;
    /// The mattress's scale at `frame` (blended like Sample); one when the track has none.
    Vector3 MattressScale(double frame) const;

    bool operator==(const ViewTrack&) const = default;
};

std::vector<uint8_t> EncodeViewTrack(const ViewTrack& track);

struct ViewTrackDecodeResult {
    std::optional<ViewTrack> track;
    std::string error;  ///< one line, when `track` is empty
};

ViewTrackDecodeResult DecodeViewTrack(std::span<const uint8_t> bytes);

}  // namespace rd
