#pragma once
// 16-bit PCM WAV output through libsndfile; the header is completed by Close. A file that would
// pass the 4 GB limit of WAV becomes RF64.
#include <cstdint>
#include <string>

namespace rd {

class WavFileWriter {
public:
    WavFileWriter() = default;
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    /// Creates (truncates) the file; false with a reason.
    bool Open(const std::string& path, int channels, int frequency, std::string& error);
    /// Appends `frames` interleaved sample frames; false once a write failed.
    bool Write(const int16_t* samples, int64_t frames);
    bool Close(std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    int64_t framesWritten() const { return m_frames; }

private:
    void* m_file = nullptr;  ///< SNDFILE*
    std::string m_path;
    int64_t m_frames = 0;
    bool m_failed = false;
};

}  // namespace rd
