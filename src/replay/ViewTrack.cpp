/*
 * Turns a recorded level into a compact byte stream and back, and reads poses between frames for
 * playback. Poses are quantized to whole numbers first, so the encoder and the decoder work out
 * identical predictions and only the differences need storing. The decoder rebuilds values in
 * exactly the order the encoder wrote them, because each prediction reads the two frames before
 * it. Length and checksum are tested before the contents, and counts are bounded before memory is
 * sized from them. Any change to the order, the prediction or the resting values must be made on
 * both sides and breaks tracks already saved.
 */
#include "replay/ViewTrack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "replay/Crc32.h"

namespace rd {
namespace {

constexpr char kMagic[4] = {'R', 'D', 'V', 'T'};
// The length sits right after the 4 magic bytes and the 2-byte format; the decoder counts on this
// offset too.
constexpr size_t kLengthAt = 6;
constexpr size_t kCrcSize = 4;
// Three position values, then four rotation values, numbered as Component and SetComponent do.
constexpr int kComponents = 7;
constexpr float kMillimetres = 1000.0f;
constexpr float kQuatUnit = 4095.0f;

// Rounds to the nearest millimetre, so 1.25 m becomes 1250. The limits keep the cast inside int32;
// the comparisons are negated so that NaN, which fails every comparison, takes the first return
// instead of reaching the cast.
int32_t Millimetres(float metres) {
    float mm = std::round(metres * kMillimetres);
    if (!(mm > -2e9f)) return -2000000000;
    if (!(mm < 2e9f)) return 2000000000;
    return int32_t(mm);
}

// Maps -1..1 to -4095..4095. The clamp catches a part that rounding error pushed just past 1,
// which SetComponent would refuse when the track is read.
int16_t QuatPart(float v) {
    return int16_t(std::clamp(std::round(v * kQuatUnit), -kQuatUnit, kQuatUnit));
}

int64_t Component(const ViewPose& p, int c) {
    switch (c) {
        case 0:
            return p.x;
        case 1:
            return p.y;
        case 2:
            return p.z;
        case 3:
            return p.qx;
        case 4:
            return p.qy;
        case 5:
            return p.qz;
        default:
            return p.qw;
    }
}

// Checks the range before narrowing, since a damaged stream can add up to a value the field cannot
// hold. Returns false and leaves the pose as it was in that case.
bool SetComponent(ViewPose& p, int c, int64_t v) {
    if (c < 3) {
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        (c == 0 ? p.x : c == 1 ? p.y : p.z) = int32_t(v);
        return true;
    }
    if (v < -int64_t(kQuatUnit) || v > int64_t(kQuatUnit)) return false;
    (c == 3 ? p.qx : c == 4 ? p.qy : c == 5 ? p.qz : p.qw) = int16_t(v);
    return true;
}

/// The value a frame is expected to have from the two before it.
int64_t Predict(const std::vector<ViewPose>& poses, int stride, int frame, int slot, int c) {
    // Before any frame exists the guess is the origin with no rotation: qw is 4095 and the rest
    // are 0. A slot that starts there costs nothing but a run.
    if (frame == 0) return c == 6 ? int64_t(kQuatUnit) : 0;
    const int64_t a = Component(poses[size_t(frame - 1) * size_t(stride) + size_t(slot)], c);
    if (frame == 1) return a;
    const int64_t b = Component(poses[size_t(frame - 2) * size_t(stride) + size_t(slot)], c);
    // Assumes steady motion: after 100 and then 110 the guess is 120, so a part moving at constant
    // speed leaves a residual of 0.
    return 2 * a - b;
}

}  // namespace

ViewPose ViewPose::Of(const Vector3& position, const Quaternion& rotation) {
    ViewPose p;
    p.x = Millimetres(position.x);
    p.y = Millimetres(position.y);
    p.z = Millimetres(position.z);
    Quaternion q = glm::normalize(rotation);
    p.qx = QuatPart(q.x);
    p.qy = QuatPart(q.y);
    p.qz = QuatPart(q.z);
    p.qw = QuatPart(q.w);
    return p;
}

Vector3 ViewPose::position() const {
    return Vector3(float(x), float(y), float(z)) / kMillimetres;
}

// Rounding leaves the stored parts slightly off unit length, so they are normalized again, which
// also removes the 4095 factor. All-zero parts, as a damaged or unset pose may have, give no
// rotation instead of a division by zero.
Quaternion ViewPose::rotation() const {
    const Quaternion q{float(qw), float(qx), float(qy), float(qz)};
    float len = glm::length(q);
    return len > 1e-6f ? q / len : Quaternion(1, 0, 0, 0);
}

ViewScale ViewScale::Of(const Vector3& scale) {
    // The lower limit of 1 keeps a flattened axis from becoming zero; the decoder refuses anything
    // outside 1 to 32000, so both ranges must stay equal.
    auto part = [](float v) { return int16_t(std::clamp(std::round(v * 1000.0f), 1.0f, 32000.0f)); };
    return {part(scale.x), part(scale.y), part(scale.z)};
}

Vector3 ViewScale::scale() const {
    return Vector3(float(x), float(y), float(z)) / 1000.0f;
}

Vector3 ViewBreak::position() const {
    return Vector3(float(x), float(y), float(z)) / kMillimetres;
}

// On equal amounts the earlier entry wins, because only a larger one replaces it. The pointer
// leads into `breaks` and is null when there are none; changing that vector can invalidate it.
const ViewBreak* ViewTrack::BestBreak() const {
    const ViewBreak* best = nullptr;
    for (const ViewBreak& b : breaks)
        if (!best || b.amount > best->amount) best = &b;
    return best;
}

void ViewTrack::Sample(double frame, int slot, Vector3& position, Quaternion& rotation) const {
    const int n = frames();
    if (n == 0 || slot < 0 || slot >= Stride()) {
        position = Vector3(0.0f);
        rotation = Quaternion(1, 0, 0, 0);
        return;
    }
    // Out-of-range times hold the first or last pose. Frame 2.25 blends frames 2 and 3 with weight
    // 0.25; on the last frame both ends are the same pose, so nothing is read past the end.
    frame = std::clamp(frame, 0.0, double(n - 1));
    const int a = int(std::floor(frame));
    const int b = std::min(a + 1, n - 1);
    const float t = float(frame - a);
    const ViewPose& pa = poses[size_t(a) * size_t(Stride()) + size_t(slot)];
    const ViewPose& pb = poses[size_t(b) * size_t(Stride()) + size_t(slot)];
    position = glm::mix(pa.position(), pb.position(), t);
    rotation = glm::slerp(pa.rotation(), pb.rotation(), t);
}

Vector3 ViewTrack::MattressScale(double frame) const {
    const int n = int(mattress.size());
    // A track without mattress data shows it unscaled.
    if (n == 0) return Vector3(1.0f);
    frame = std::clamp(frame, 0.0, double(n - 1));
    const int a = int(std::floor(frame));
    const int b = std::min(a + 1, n - 1);
    return glm::mix(mattress[size_t(a)].scale(), mattress[size_t(b)].scale(), float(frame - a));
}

std::vector<uint8_t> EncodeViewTrack(const ViewTrack& t) {
    ByteWriter w;
    for (char c : kMagic) w.bytes.push_back(uint8_t(c));
    w.Fixed(ViewTrack::kFormat);
    w.Fixed(uint32_t(0));  // the length, filled in below
    w.Fixed(t.level);
    w.Fixed(t.skin);
    w.Fixed(uint8_t(t.bonus ? 1 : 0));
    w.Fixed(t.fieldOfView);
    w.Fixed(t.stepSeconds);
    w.Fixed(t.firstFrame);
    w.Fixed(uint32_t(t.frames()));
    w.Fixed(uint8_t(t.propCount));

    // Each value of each slot as its own stream over the frames: a token is a residual from
    // the prediction (even) or a run of exact predictions (odd).
    const int stride = t.Stride(), frames = t.frames();
    // Slot and component are the outer loops, so one value's history lies together and a part at
    // rest shrinks to a single run token.
    for (int s = 0; s < stride; ++s) {
        for (int c = 0; c < kComponents; ++c) {
            uint64_t run = 0;
            for (int f = 0; f < frames; ++f) {
                const int64_t r = Component(t.poses[size_t(f) * size_t(stride) + size_t(s)], c) -
                                  Predict(t.poses, stride, f, s, c);
                if (r == 0) {
                    ++run;
                    continue;
                }
                // The low bit marks a run: 5 exact predictions give 11. A pending run must go out
                // before the residual that ends it, or the decoder would apply that residual to an
                // earlier frame.
                if (run) w.Varint(run << 1 | 1);
                run = 0;
                // The sign is folded into the low bit so small negative residuals stay short: -3
                // becomes 5 and 3 becomes 6. The last shift leaves the run bit clear, giving
                // tokens 10 and 12.
                w.Varint(((uint64_t(r) << 1) ^ uint64_t(r >> 63)) << 1);
            }
            if (run) w.Varint(run << 1 | 1);
        }
    }
    // Broken bones: the frames where the set changes.
    uint64_t changes = 0;
    // Frame 0 is compared with an empty set, so bones already broken at the start count as a
    // change there.
    for (int f = 0; f < frames; ++f) changes += t.broken[size_t(f)] != (f ? t.broken[size_t(f - 1)] : 0);
    w.Varint(changes);
    int last = 0;
    for (int f = 0; f < frames; ++f) {
        if (t.broken[size_t(f)] == (f ? t.broken[size_t(f - 1)] : 0)) continue;
        // Distances are from the previous change: changes at frames 10 and 25 are written as 10
        // and 15.
        w.Varint(uint64_t(f - last));
        w.Fixed(t.broken[size_t(f)]);
        last = f;
    }
    w.Varint(t.breaks.size());
    int32_t lastFrame = 0;
    for (const ViewBreak& b : t.breaks) {
        // Breaks must be in frame order; the decoder refuses a step backwards.
        w.Signed(int64_t(b.frame) - lastFrame);
        w.Fixed(b.bone);
        w.Signed(b.amount);
        w.Signed(b.x);
        w.Signed(b.y);
        w.Signed(b.z);
        lastFrame = b.frame;
    }
    // The mattress as the frames where its scale changes (it rests most of the level).
    const bool mattress = frames > 0 && t.mattress.size() == size_t(frames);
    // A mattress list whose length differs from the frame count is left out, and the track then
    // reads back with none.
    w.Fixed(uint8_t(mattress ? 1 : 0));
    if (mattress) {
        uint64_t scaleChanges = 0;
        // The default scale stands before frame 0. The decoder fills with the same default, so a
        // mattress that never leaves it needs no entries.
        const ViewScale rest;
        for (int f = 0; f < frames; ++f)
            scaleChanges += t.mattress[size_t(f)] != (f ? t.mattress[size_t(f - 1)] : rest);
        w.Varint(scaleChanges);
        int lastChange = 0;
        for (int f = 0; f < frames; ++f) {
            const ViewScale& s = t.mattress[size_t(f)];
            if (s == (f ? t.mattress[size_t(f - 1)] : rest)) continue;
            w.Varint(uint64_t(f - lastChange));
            w.Signed(s.x);
            w.Signed(s.y);
            w.Signed(s.z);
            lastChange = f;
        }
    }
    w.Varint(t.slow.size());
    int32_t lastEnd = 0;
    for (const ViewSlow& span : t.slow) {
        // Each span is a gap from the previous end and a length: 100 to 160, then 200 to 230, is
        // written as 100, 60, 40, 30. Spans must therefore be ordered and not overlap.
        w.Signed(int64_t(span.from) - lastEnd);
        w.Signed(int64_t(span.to) - span.from);
        w.Varint(span.permille);
        lastEnd = span.to;
    }
    // The length counts the checksum still to come, and is filled in first so that the checksum
    // covers it.
    w.PutFixedAt(kLengthAt, uint32_t(w.bytes.size() + kCrcSize));
    w.Fixed(Crc32(w.bytes));
    return std::move(w.bytes);
}

// Gives either a track or a reason for the refusal, never a partly filled track.
ViewTrackDecodeResult DecodeViewTrack(std::span<const uint8_t> bytes) {
    auto fail = [](std::string why) { return ViewTrackDecodeResult{std::nullopt, std::move(why)}; };
    auto damaged = [&](const char* what) {
        return fail(std::string("the view track is damaged (") + what + ")");
    };
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("not a view track");
    ByteReader head(bytes.subspan(sizeof kMagic));
    const auto format = head.Fixed<uint16_t>();
    const auto length = head.Fixed<uint32_t>();
    // The smallest length accepted here is 14 bytes: magic, format, length and checksum. It keeps
    // the subtraction and subspans below in bounds.
    if (head.failed || bytes.size() < kLengthAt + 4 + kCrcSize) return fail("the view track is cut short");
    if (format < 1 || format > ViewTrack::kFormat)
        return fail("view track format " + std::to_string(format) +
                    " is not one this build reads (it reads 1 to " + std::to_string(ViewTrack::kFormat) +
                    ")");
    if (bytes.size() < length) return fail("the view track is cut short");
    if (bytes.size() > length) return damaged("extra bytes at the end");
    const auto body = bytes.first(bytes.size() - kCrcSize);
    ByteReader tail(bytes.subspan(body.size()));
    if (Crc32(body) != tail.Fixed<uint32_t>()) return damaged("its checksum does not match");

    ByteReader in(body.subspan(kLengthAt + 4));
    ViewTrack t;
    t.level = in.Fixed<int32_t>();
    t.skin = in.Fixed<int32_t>();
    const uint8_t bonus = in.Fixed<uint8_t>();
    t.bonus = bonus == 1;
    t.fieldOfView = in.Fixed<float>();
    t.stepSeconds = in.Fixed<float>();
    t.firstFrame = in.Fixed<int32_t>();
    const uint32_t frames = in.Fixed<uint32_t>();
    t.propCount = in.Fixed<uint8_t>();
    if (in.failed) return fail("the view track is cut short");
    // The float tests are written as a negated range so that NaN is refused as well. The frame and
    // prop limits must hold before the pose array is sized from them.
    if (t.level < 0 || t.skin < 0 || t.skin > 255 || bonus > 1 ||
        !(t.fieldOfView > 1 && t.fieldOfView < 179) || !(t.stepSeconds >= 0.001f && t.stepSeconds <= 1) ||
        t.firstFrame < 0 || frames > uint32_t(ViewTrack::kMaxFrames) || t.propCount > ViewTrack::kMaxProps)
        return damaged("header values out of range");

    const int stride = t.Stride();
    t.poses.resize(size_t(frames) * size_t(stride));
    t.broken.assign(frames, 0);
    for (int s = 0; s < stride; ++s) {
        for (int c = 0; c < kComponents; ++c) {
            uint64_t run = 0;
            for (int f = 0; f < int(frames); ++f) {
                int64_t r = 0;
                if (run) {
                    --run;
                } else {
                    const uint64_t token = in.Varint();
                    if (in.failed) return damaged("the poses run short");
                    if (token & 1) {
                        run = (token >> 1);
                        // The run includes the current frame, hence the decrement below: token 11
                        // means 5 frames, this one and 4 more. It may not reach past the end of
                        // this component's stream.
                        if (run == 0 || run > frames - uint32_t(f))
                            return damaged("a run of poses is out of range");
                        --run;
                    } else {
                        const uint64_t z = token >> 1;
                        // Undoes the sign folding: token 10 gives 5, which gives -3.
                        r = int64_t(z >> 1) ^ -int64_t(z & 1);
                        // A zero residual is refused because the encoder writes those as runs. The
                        // limit keeps the sum with the prediction far from overflowing 64 bits.
                        if (r == 0 || r > (int64_t(1) << 40) || r < -(int64_t(1) << 40))
                            return damaged("a pose step is out of range");
                    }
                }
                ViewPose& p = t.poses[size_t(f) * size_t(stride) + size_t(s)];
                if (!SetComponent(p, c, Predict(t.poses, stride, f, s, c) + r))
                    return damaged("a pose is out of range");
            }
            if (run) return damaged("a run of poses is out of range");
        }
    }
    const uint64_t changes = in.Varint();
    if (in.failed || changes > frames) return damaged("too many changes of the broken bones");
    uint64_t at = 0;
    for (uint64_t i = 0; i < changes; ++i) {
        const uint64_t step = in.Varint();
        const auto mask = in.Fixed<uint16_t>();
        // The step is bounded by itself first so the addition cannot wrap around. Only the first
        // change may have step 0, meaning frame 0; later ones must move forward.
        if (in.failed || step > frames || at + step >= frames || (i && step == 0) ||
            mask >= (1u << ViewTrack::kBones))
            return damaged("bad broken bones");
        at += step;
        // Fills to the end, and the next change overwrites its own tail. With changes at 2 and 5,
        // frames 2 to 4 keep the first mask.
        std::fill(t.broken.begin() + std::ptrdiff_t(at), t.broken.end(), mask);
    }
    const uint64_t breaks = in.Varint();
    if (in.failed || breaks > frames + 64) return damaged("too many breaks");
    t.breaks.reserve(size_t(breaks));
    int64_t lastFrame = 0;
    for (uint64_t i = 0; i < breaks; ++i) {
        ViewBreak b;
        const int64_t frame = lastFrame + in.Signed();
        b.bone = in.Fixed<uint8_t>();
        const int64_t amount = in.Signed(), x = in.Signed(), y = in.Signed(), z = in.Signed();
        auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
        // Several breaks may share a frame, so only going backwards is refused. Values are checked
        // at 64 bits before they are narrowed.
        if (in.failed || frame < lastFrame || frame > INT32_MAX || b.bone >= ViewTrack::kBones ||
            !fits(amount) || !fits(x) || !fits(y) || !fits(z))
            return damaged("bad break");
        b.frame = int32_t(frame);
        b.amount = int32_t(amount);
        b.x = int32_t(x);
        b.y = int32_t(y);
        b.z = int32_t(z);
        lastFrame = frame;
        t.breaks.push_back(b);
    }
    // Format 1 ends after the breaks; its tracks load with no mattress and no slow motion.
    if (format >= 2) {
        const uint8_t hasMattress = in.Fixed<uint8_t>();
        if (in.failed || hasMattress > 1) return damaged("bad mattress");
        if (hasMattress) {
            t.mattress.assign(frames, ViewScale{});
            const uint64_t scaleChanges = in.Varint();
            if (in.failed || scaleChanges > frames) return damaged("bad mattress");
            uint64_t from = 0;
            for (uint64_t i = 0; i < scaleChanges; ++i) {
                const uint64_t step = in.Varint();
                const int64_t x = in.Signed(), y = in.Signed(), z = in.Signed();
                auto fits = [](int64_t v) { return v >= 1 && v <= 32000; };
                if (in.failed || step > frames || from + step >= frames || (i && step == 0) || !fits(x) ||
                    !fits(y) || !fits(z))
                    return damaged("bad mattress");
                from += step;
                std::fill(t.mattress.begin() + std::ptrdiff_t(from), t.mattress.end(),
                          ViewScale{int16_t(x), int16_t(y), int16_t(z)});
            }
        }
        const uint64_t spans = in.Varint();
        if (in.failed || spans > frames) return damaged("bad slow motion");
        t.slow.reserve(size_t(spans));
        int64_t lastEnd = 0;
        for (uint64_t i = 0; i < spans; ++i) {
            const int64_t gap = in.Signed(), length = in.Signed();
            const uint64_t permille = in.Varint();
            // Gap and length are each bounded before they are summed, so the sum cannot overflow.
            // A gap of 0 lets spans touch, but an empty span is refused, and the rate must be 1 to
            // 1000.
            if (in.failed || gap < 0 || gap > INT32_MAX || length <= 0 || length > INT32_MAX ||
                lastEnd + gap + length > INT32_MAX || permille == 0 || permille > 1000)
                return damaged("bad slow motion");
            const int64_t from = lastEnd + gap, to = from + length;
            t.slow.push_back({int32_t(from), int32_t(to), uint16_t(permille)});
            lastEnd = to;
        }
    }
    // Leftover bytes mean the counts disagree with the contents even though the checksum matched.
    if (!in.AtEnd()) return damaged("its parts do not add up");
    return {std::move(t), {}};
}

}  // namespace rd
