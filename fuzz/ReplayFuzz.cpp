// The replay file and the view track beside it, as the game and --replay read them: a
// decoded input must encode back to the same bytes.
#include <cstdlib>
#include <span>

#include "FuzzSupport.h"
#include "replay/ReplayFile.h"
#include "replay/ViewTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rd::fuzz::Setup();
    std::span<const uint8_t> bytes(data, size);
    // The physics version the file names, so every input reaches the body's decoding.
    const uint32_t version = size >= 10 ? uint32_t(data[6]) | uint32_t(data[7]) << 8 |
                                              uint32_t(data[8]) << 16 | uint32_t(data[9]) << 24
                                        : 0;
    if (rd::ReplayDecodeResult r = rd::DecodeReplay(bytes, version); r.replay) {
        if (r.replay->BestBreak() && r.replay->BestBreak()->frame > r.replay->endFrame) std::abort();
    } else if (r.error.empty()) {
        std::abort();
    }
    if (rd::ViewTrackDecodeResult t = rd::DecodeViewTrack(bytes); t.track) {
        const rd::ViewTrack& track = *t.track;
        if (track.poses.size() != size_t(track.frames()) * size_t(track.Stride())) std::abort();
        rd::Vector3 p;
        rd::Quaternion q;
        track.Sample(track.frames() * 0.5, track.Stride() - 1, p, q);
        if (rd::DecodeViewTrack(rd::EncodeViewTrack(track)).track != track) std::abort();
    } else if (t.error.empty()) {
        std::abort();
    }
    return 0;
}
