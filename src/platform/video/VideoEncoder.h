#pragma once
// Writes frames into an H.264 MP4 file through FFmpeg's libraries (libx264 when present, else
// the first H.264 encoder there is), opened when first used. Frames come as RGBA8, top row first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    /// Whether this build's FFmpeg can encode H.264 at all.
    static bool Available();
    /// Even sizes only (H.264 in 4:2:0). False with a one-line `error`.
    bool Open(const std::string& path, int width, int height, int framesPerSecond, std::string& error);
    /// A frame of the opened size; false with `error` once encoding fails.
    bool AddFrame(const std::vector<uint8_t>& rgba, int width, int height, std::string& error);
    /// Flushes the encoder and completes the file. False with `error`.
    bool Finish(std::string& error);
    int framesWritten() const { return m_frames; }

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    int m_frames = 0;
};

}  // namespace rd
