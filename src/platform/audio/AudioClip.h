#pragma once
// Sound as 16-bit PCM, interleaved. Files (WAV, OGG, anything libsndfile reads) are checked by
// Load and shared by every source that plays them; a file's samples are decoded when a backend
// first asks for them, so a run on the null backend (which renders nothing) never decodes. A
// backend that keeps its own copy (OpenAL) lets a file's clip drop its samples again; they are
// decoded anew if anything asks for them later.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    /// The clip of `path`, read on first request and kept for the run; null, with one error
    /// logged naming the file, when it cannot be read. Its header and its last sample frame are
    /// read now (a file whose last frame cannot be read is decoded now, as its length depends
    /// on how much of it decodes); the rest when samples() is first called.
    static const AudioClip* Load(const std::string& path);

    const std::string& name() const { return m_name; }
    /// Seconds at pitch 1.
    float length() const { return m_length; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    /// Sample frames (one value per channel each).
    int64_t sampleFrames() const { return m_frames; }
    /// Decodes a file's clip on the first call; silence, with an error logged, if the file can no
    /// longer be decoded.
    const std::vector<int16_t>& samples() const;
    /// Frees the samples of a clip read from a file; one made in memory keeps them.
    void DropSamples() const;
    /// False while the samples are not in memory (not decoded yet, or dropped).
    bool holdsSamples() const { return m_decoded; }
    /// Unique in the run, never reused: backends key their copies by it.
    uint64_t id() const { return m_id; }

private:
    struct Undecoded {};
    AudioClip(std::string name, std::string path, int64_t frames, int channels, int frequency, Undecoded);

    std::string m_name;
    std::string m_path;  ///< the file of a clip read by Load
    mutable std::vector<int16_t> m_samples;
    mutable bool m_decoded = true;
    int64_t m_frames;
    int m_channels;
    int m_frequency;
    float m_length;
    uint64_t m_id;
};

}  // namespace rd
