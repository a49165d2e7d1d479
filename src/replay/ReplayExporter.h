#pragma once
// Films a replay as it plays: every rendered frame of play between `first` and `last` (frames
// since play began) goes into an H.264 MP4 clip, with the progress on stderr.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/video/VideoEncoder.h"
#include "replay/ReplayFile.h"

namespace rd {

class ReplayExporter final : public EngineModule {
public:
    static constexpr int kFramesPerSecond = 60;
    /// Seconds of the fall kept before and after the best break in a clip.
    static constexpr float kLeadIn = 2.0f, kLeadOut = 3.0f;

    explicit ReplayExporter(Engine& engine);
    ~ReplayExporter() override;
    /// The frames a clip of `replay` shows: around its best break, or the whole play when
    /// `whole` is set or nothing broke.
    static void ClipOf(const ReplayFile& replay, bool whole, int& first, int& last);
    /// False with a one-line `error` when the file cannot be made.
    bool Start(const std::string& path, int width, int height, int first, int last, std::string& error);
    /// Completes the file (at the end of the run); false with `error`.
    bool Finish(std::string& error);

private:
    void Drawing();
    void Capture();

    Engine& m_engine;
    int m_systemId = 0;
    int m_drawId = 0;
    VideoEncoder m_encoder;
    int m_first = 0, m_last = 0, m_width = 0, m_height = 0;
    bool m_open = false;
    std::string m_failure;
    std::vector<uint8_t> m_pixels;
};

}  // namespace rd
