/*
 * Keeps at most one libsndfile handle: Open creates it, Write appends to it and Close ends it. The
 * first short write sets a flag that refuses further writes until a later Open succeeds, and that
 * makes Close report failure.
 */
#include "platform/audio/WavFileWriter.h"

#include <sndfile.h>

namespace rd {

// The error text is dropped here, so a caller that needs the outcome must call Close itself first.
WavFileWriter::~WavFileWriter() {
    std::string ignored;
    Close(ignored);
}

bool WavFileWriter::Open(const std::string& path, int channels, int frequency, std::string& error) {
    std::string ignored;
    Close(ignored);
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = frequency;
    // RF64 that falls back to a plain WAV header unless the file passes 4 GB (hours of sound).
    info.format = SF_FORMAT_RF64 | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        error = "cannot write '" + path + "': " + sf_strerror(nullptr);
        return false;
    }
    sf_command(file, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    m_file = file;
    m_path = path;
    m_frames = 0;
    m_failed = false;
    return true;
}

bool WavFileWriter::Write(const int16_t* samples, int64_t frames) {
    if (!m_file || m_failed) return false;
    sf_count_t written = sf_writef_short(static_cast<SNDFILE*>(m_file), samples, frames);
    if (written != frames) m_failed = true;
    m_frames += written;
    return !m_failed;
}

bool WavFileWriter::Close(std::string& error) {
    if (!m_file) return true;
    int status = sf_close(static_cast<SNDFILE*>(m_file));
    // Cleared before the result is judged, so a failure is reported once and a second Close
    // returns true.
    m_file = nullptr;
    if (m_failed || status != 0) {
        error = "writing '" + m_path + "' failed";
        return false;
    }
    return true;
}

}  // namespace rd
