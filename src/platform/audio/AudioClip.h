#pragma once
// Decoded sound: 16-bit PCM, interleaved. Files (WAV, OGG, anything libsndfile reads) are decoded
// once by Load and shared by every source that plays them; clips never change after that. A
// backend that keeps its own copy (OpenAL) lets a loaded clip drop its samples; they are decoded
// from the file again if anything asks for them later.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    /// The clip of `path`, decoded on first request and kept for the run; null, with one error
    /// logged naming the file, when it cannot be read.
    static const AudioClip* Load(const std::string& path);

    const std::string& name() const { return m_name; }
    /// Seconds at pitch 1.
    float length() const { return m_length; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    /// Sample frames (one value per channel each).
    int64_t sampleFrames() const { return m_frames; }
    /// Decodes the file again when the samples were dropped (empty if it no longer reads).
    const std::vector<int16_t>& samples() const;
    /// Frees the samples of a clip that came from a file; one made in memory keeps them.
    void DropSamples() const;
    bool holdsSamples() const { return !m_dropped; }
    /// Unique in the run, never reused: backends key their copies by it.
    uint64_t id() const { return m_id; }

private:
    static bool Decode(const std::string& path, std::vector<int16_t>& samples, int& channels, int& frequency);

    std::string m_name;
    std::string m_path;  ///< where Load read it; empty for a clip made in memory
    mutable std::vector<int16_t> m_samples;
    mutable bool m_dropped = false;
    int m_channels;
    int m_frequency;
    int64_t m_frames;
    float m_length;
    uint64_t m_id;
};

}  // namespace rd
