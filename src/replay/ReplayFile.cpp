/*
 * Turns a ReplayFile into bytes and back. Both directions go through the same sequence: a fixed
 * header, the input as runs and deltas, the checksums, the breaks and a closing CRC, so a change
 * to one must be made in the other. EncodeReplay() writes what it is given without checking it.
 * DecodeReplay() checks lengths, CRC and version first, then each count before reserving memory
 * for it, and returns either a whole replay or a one-line reason.
 */
#include "replay/ReplayFile.h"

#include <cstring>
#include <limits>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "replay/Crc32.h"

namespace rd {
namespace {

constexpr char kMagic[4] = {'R', 'D', 'R', 'P'};
// Magic 4, format 2, physics version 4, length 4, then level, seed and skin 12, money 8,
// fixedAccumulator 8, endFrame 4, the two counts 8 and lobbyFrames 4: 58 in all.
constexpr size_t kHeaderSize = 58;
constexpr size_t kCrcSize = 4;
// Half an hour of frames: longer than any fall, small enough that a forged count cannot make
// the loader allocate much.
constexpr uint32_t kMaxFrames = 60 * 60 * 30;

// kKnown is the sum of the five flags; a frame with a higher bit set is refused on reading.
enum : uint8_t { kStick = 1, kPosition = 2, kDown = 4, kHeld = 8, kDuration = 16, kKnown = 31 };

/// `base + delta` when it stays in T's range.
template <class T>
bool AddDelta(T base, int64_t delta, T& out) {
    int64_t sum = int64_t(base) + delta;
    if (delta > int64_t(1) << 40 || delta < -(int64_t(1) << 40)) return false;
    if (sum < int64_t(std::numeric_limits<T>::min()) || sum > int64_t(std::numeric_limits<T>::max()))
        return false;
    out = T(sum);
    return true;
}

}  // namespace

const ReplayBreak* ReplayFile::BestBreak() const {
    const ReplayBreak* best = nullptr;
    for (const ReplayBreak& b : breaks)
        if (!best || b.amount > best->amount) best = &b;
    return best;
}

std::vector<uint8_t> EncodeReplay(const ReplayFile& r) {
    ByteWriter w;
    for (char c : kMagic) w.bytes.push_back(uint8_t(c));
    w.Fixed(ReplayFile::kFormat);
    w.Fixed(r.physicsVersion);
    w.Fixed(uint32_t(0));  // the length, filled in below
    w.Fixed(r.level);
    w.Fixed(r.seed);
    w.Fixed(r.skin);
    w.Fixed(r.money);
    w.Fixed(r.fixedAccumulator);
    w.Fixed(r.endFrame);
    w.Fixed(uint32_t(r.input.size()));
    w.Fixed(uint32_t(r.checksums.size()));
    w.Fixed(r.lobbyFrames);

    // Runs of unchanged frames, each followed by one changed frame coded as deltas.
    TapeFrame prev;
    uint64_t run = 0;
    // prev starts as a default TapeFrame, in the decoder too. Two default frames, a changed frame
    // X and two more X are stored as run 2, X's flags and deltas, run 2; two changes in a row have
    // a run of 0 between them.
    for (const TapeFrame& f : r.input) {
        if (f == prev) {
            ++run;
            continue;
        }
        w.Varint(run);
        run = 0;
        const bool stick = f.stickX != prev.stickX || f.stickY != prev.stickY;
        const bool position = f.pointerX != prev.pointerX || f.pointerY != prev.pointerY;
        const bool duration = f.frameMicros != prev.frameMicros;
        // The pointer's down and held states are stored as they are, not as changes, so the reader
        // takes them from the flags of each coded frame.
        w.bytes.push_back(uint8_t((stick ? kStick : 0) | (position ? kPosition : 0) |
                                  (f.pointerDown ? kDown : 0) | (f.pointerHeld ? kHeld : 0) |
                                  (duration ? kDuration : 0)));
        if (stick) {
            w.Signed(int64_t(f.stickX) - prev.stickX);
            w.Signed(int64_t(f.stickY) - prev.stickY);
        }
        if (position) {
            w.Signed(int64_t(f.pointerX) - prev.pointerX);
            w.Signed(int64_t(f.pointerY) - prev.pointerY);
        }
        if (duration) w.Signed(int64_t(f.frameMicros) - prev.frameMicros);
        prev = f;
    }
    // A tape that ends on a changed frame has no last run; the decoder stops at the frame count
    // and does not look for one.
    if (run) w.Varint(run);
    for (uint32_t c : r.checksums) w.Fixed(c);
    w.Varint(r.breaks.size());
    int32_t lastFrame = 0;
    for (const ReplayBreak& b : r.breaks) {
        // Breaks at frames 90 and 150 are stored as 90 and 60.
        w.Signed(int64_t(b.frame) - lastFrame);
        w.Signed(b.amount);
        lastFrame = b.frame;
    }
    // The length sits at offset 4 + 2 + 4 = 10 and counts the CRC that is not yet written. It must
    // be filled in before the CRC is taken, which covers it.
    w.PutFixedAt(10, uint32_t(w.bytes.size() + kCrcSize));
    w.Fixed(Crc32(w.bytes));
    return std::move(w.bytes);
}

ReplayDecodeResult DecodeReplay(std::span<const uint8_t> bytes, uint32_t physicsVersion) {
    auto fail = [](std::string why) { return ReplayDecodeResult{std::nullopt, std::move(why)}; };
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("not a replay file");
    ByteReader head(bytes.subspan(sizeof kMagic));
    const auto format = head.Fixed<uint16_t>();
    const auto physics = head.Fixed<uint32_t>();
    const auto length = head.Fixed<uint32_t>();
    if (head.failed || bytes.size() < kHeaderSize + kCrcSize) return fail("the replay file is cut short");
    if (format != ReplayFile::kFormat)
        return fail("replay format " + std::to_string(format) + " is not one this build reads (it reads " +
                    std::to_string(ReplayFile::kFormat) + ")");
    // Lengths come before the CRC, so a truncated file is reported as cut short and not as a
    // checksum mismatch.
    if (bytes.size() < length) return fail("the replay file is cut short");
    if (bytes.size() > length) return fail("the replay file is damaged (extra bytes at the end)");
    const auto body = bytes.first(bytes.size() - kCrcSize);
    ByteReader tail(bytes.subspan(body.size()));
    if (Crc32(body) != tail.Fixed<uint32_t>())
        return fail("the replay file is damaged (its checksum does not match)");
    // Compared after the CRC, so a damaged version field is reported as damage.
    if (physics != physicsVersion)
        return fail("the replay was recorded with physics version " + std::to_string(physics) +
                    "; this build runs version " + std::to_string(physicsVersion));

    ByteReader in(body.subspan(sizeof kMagic + 10));
    ReplayFile r;
    r.physicsVersion = physics;
    r.level = in.Fixed<int32_t>();
    r.seed = in.Fixed<uint32_t>();
    r.skin = in.Fixed<int32_t>();
    r.money = in.Fixed<int64_t>();
    r.fixedAccumulator = in.Fixed<double>();
    r.endFrame = in.Fixed<int32_t>();
    const auto frames = in.Fixed<uint32_t>();
    const auto checks = in.Fixed<uint32_t>();
    r.lobbyFrames = in.Fixed<int32_t>();
    auto damaged = [&](const char* what) {
        return fail(std::string("the replay file is damaged (") + what + ")");
    };
    // The negated test also refuses a NaN fixedAccumulator, for which both comparisons are false.
    if (r.level < 0 || r.endFrame < 0 || r.lobbyFrames < 0 || uint32_t(r.lobbyFrames) > kMaxFrames ||
        uint32_t(r.endFrame) > kMaxFrames || frames > kMaxFrames ||
        !(r.fixedAccumulator >= 0 && r.fixedAccumulator < 1))
        return damaged("header values out of range");
    // An endFrame of 150 allows 150 / 60 + 1 = 3 checksums, and the frame limit of 108000 allows
    // 1801, so the reserve below stays small.
    if (checks > uint32_t(r.endFrame) / ReplayFile::kChecksumFrames + 1) return damaged("too many checksums");

    r.input.reserve(frames);
    TapeFrame prev;
    while (r.input.size() < frames) {
        uint64_t run = in.Varint();
        // The loop condition keeps the size below frames, so this unsigned subtraction cannot
        // wrap.
        if (in.failed || run > frames - r.input.size()) return damaged("input runs past its frame count");
        r.input.insert(r.input.end(), size_t(run), prev);
        if (r.input.size() == frames) break;
        const uint8_t flags = in.Byte();
        if (in.failed || (flags & ~kKnown)) return damaged("bad input frame");
        TapeFrame f = prev;
        f.pointerDown = flags & kDown;
        f.pointerHeld = flags & kHeld;
        if (flags & kStick) {
            const int64_t dx = in.Signed(), dy = in.Signed();
            if (!AddDelta(prev.stickX, dx, f.stickX) || !AddDelta(prev.stickY, dy, f.stickY))
                return damaged("stick value out of range");
        }
        if (flags & kPosition) {
            const int64_t dx = in.Signed(), dy = in.Signed();
            if (!AddDelta(prev.pointerX, dx, f.pointerX) || !AddDelta(prev.pointerY, dy, f.pointerY))
                return damaged("pointer value out of range");
        }
        if (flags & kDuration) {
            const int64_t d = in.Signed();
            if (!AddDelta(prev.frameMicros, d, f.frameMicros) || f.frameMicros < 0 || f.frameMicros > 1000000)
                return damaged("frame duration out of range");
        }
        if (in.failed) return damaged("bad input frame");
        // AddDelta() holds the values just to their type's range; the stick's own limit is checked
        // here.
        if (f.stickX < -int(InputTape::kStickUnit) || f.stickX > int(InputTape::kStickUnit) ||
            f.stickY < -int(InputTape::kStickUnit) || f.stickY > int(InputTape::kStickUnit))
            return damaged("stick value out of range");
        r.input.push_back(f);
        prev = f;
    }
    r.checksums.reserve(checks);
    for (uint32_t i = 0; i < checks; ++i) r.checksums.push_back(in.Fixed<uint32_t>());
    const uint64_t breaks = in.Varint();
    if (in.failed || breaks > uint64_t(r.endFrame) + 1) return damaged("too many breaks");
    r.breaks.reserve(size_t(breaks));
    int32_t lastFrame = 0;
    for (uint64_t i = 0; i < breaks; ++i) {
        ReplayBreak b;
        const int64_t frame = int64_t(lastFrame) + in.Signed();
        const int64_t amount = in.Signed();
        // Breaks may share a frame but must not go back, so a replay with unsorted breaks encodes
        // and then fails here.
        if (in.failed || frame < lastFrame || frame > r.endFrame || amount < INT32_MIN || amount > INT32_MAX)
            return damaged("bad break");
        b.frame = int32_t(frame);
        b.amount = int32_t(amount);
        lastFrame = b.frame;
        r.breaks.push_back(b);
    }
    // Bytes left over mean that a count does not match the content, even though the CRC did.
    if (in.failed || !in.AtEnd()) return damaged("its parts do not add up");
    return {std::move(r), {}};
}

}  // namespace rd
