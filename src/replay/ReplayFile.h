#pragma once
// A recorded level as bytes: a versioned header (what decides the level: physics version, level,
// seed, skin, starting money, the fixed-step phase), the input tape delta-coded frame by frame,
// the physics checksums taken every kChecksumFrames frames, and a CRC-32 of all of it.
// DecodeReplay is a pure function of the bytes, so anything can be fed to it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/input/InputTape.h"

namespace rd {

/// A bone broken during the recorded play.
struct ReplayBreak {
    int32_t frame = 0;  ///< frames since play began
    int32_t amount = 0;
    bool operator==(const ReplayBreak&) const = default;
};

struct ReplayFile {
    static constexpr uint16_t kFormat = 1;
    static constexpr int kChecksumFrames = 60;

    uint32_t physicsVersion = 0;
    int32_t level = 0;
    uint32_t seed = 0;
    int32_t skin = -1;
    int64_t money = 0;
    double fixedAccumulator = 0;  ///< at the frame play started
    int32_t endFrame = 0;         ///< frames from the start of play to its end
    int32_t lobbyFrames = 0;      ///< frames from the level being ready to the start of play
    std::vector<TapeFrame> input;
    /// Entry i: the physics checksum at the end of frame (i + 1) · kChecksumFrames − 1.
    std::vector<uint32_t> checksums;
    std::vector<ReplayBreak> breaks;  ///< in frame order

    /// The break with the highest amount (the earliest of equals), or null.
    const ReplayBreak* BestBreak() const;

    bool operator==(const ReplayFile&) const = default;
};

std::vector<uint8_t> EncodeReplay(const ReplayFile& replay);

struct ReplayDecodeResult {
    std::optional<ReplayFile> replay;
    std::string error;  ///< one line, when `replay` is empty
};

/// `physicsVersion`: the version this build runs; a file of another one is refused.
ReplayDecodeResult DecodeReplay(std::span<const uint8_t> bytes, uint32_t physicsVersion);

}  // namespace rd
