#pragma once
// Films a view track into an H.264 MP4 clip from the replay viewer, one clip frame per game
// frame so the game never stalls: the viewer poses the stage for NextFrame(), the clip's own
// camera (a copy of the viewer's view) draws it into a texture of the clip's size, and after
// the frame is drawn the texture goes to the encoder. Where the game slowed down (a break), the
// clip slows down by as much, so it looks like the fall did.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/video/VideoEncoder.h"

namespace rd {

class Camera;

/// Track frames [from, to) that play at `rate` of real time.
struct ClipSlowSpan {
    double from = 0, to = 0;
    float rate = 1;
};

/// The track frame each clip frame shows, from `first` to `last` at `framesPerSecond`: one clip
/// second is one second of game time, `rate` seconds of it inside a slowed span.
std::vector<double> PlanClipFrames(double first, double last, double stepSeconds, int framesPerSecond,
                                   std::span<const ClipSlowSpan> slow);

class ReplayClipWriter {
public:
    static constexpr int kFramesPerSecond = 60;
    /// Seconds kept before and after the best break.
    static constexpr float kLeadIn = 2.0f, kLeadOut = 3.0f;

    ~ReplayClipWriter();
    /// `first`/`last`: track frames; `stepSeconds`: game seconds per track frame; `slow`: the
    /// slowed spans in order. `camera` is the clip's camera (its target texture is made here).
    /// False with a one-line `error`.
    bool Start(const std::string& path, int width, int height, double first, double last, double stepSeconds,
               std::span<const ClipSlowSpan> slow, Camera& camera, std::string& error);
    /// The track frame the current clip frame shows.
    double NextFrame() const;
    /// 0 … 1.
    float progress() const;
    bool done() const { return m_done; }
    bool failed() const { return !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }
    const std::string& path() const { return m_path; }
    int framesWritten() const { return m_written; }
    /// Stops a clip before its end and removes the part written: a clip cut short is no clip.
    void Abandon();

private:
    void Capture();
    void End();

    std::string m_path;
    int m_systemId = 0;
    Ref<Camera> m_camera;
    VideoEncoder m_encoder;
    std::vector<double> m_frames;  ///< per clip frame, the track frame it shows
    int m_total = 0, m_written = 0;
    bool m_open = false, m_done = false;
    std::string m_failure;
    std::vector<uint8_t> m_pixels;
};

}  // namespace rd
