#pragma once
// OpenAL Soft: on the default playback device, or on a loopback device that renders the mix
// offline as the clock advances and writes it to a WAV file (no sound card needed). Sources are
// listener-relative and OpenAL attenuates nothing: the audio module hands over final gains and
// directions.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/WavFileWriter.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace rd {

class OpenALBackend final : public AudioBackend {
public:
    static constexpr int kVoices = 48;
    static constexpr int kLoopbackFrequency = 44100;

    /// The default device; null with the reason when none opens.
    static std::unique_ptr<OpenALBackend> OpenDevice(std::string& error);
    /// A loopback device whose stereo mix goes to `wavPath`; null with the reason.
    static std::unique_ptr<OpenALBackend> OpenLoopback(const std::string& wavPath, std::string& error);
    ~OpenALBackend() override;

    const char* name() const override { return m_loopback ? "openal-loopback" : "openal"; }
    int voiceCount() const override { return int(m_sources.size()); }
    void Prepare(const AudioClip& clip) override;
    void Start(int voice, const AudioClip& clip, float offset, const VoiceParams& params) override;
    void Set(int voice, const VoiceParams& params) override;
    void Seek(int voice, float offset) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    void Advance(double seconds) override;
    bool Close(std::string& error) override;

    /// Sample frames rendered so far (loopback).
    int64_t framesRendered() const { return m_writer.framesWritten(); }

private:
    OpenALBackend() = default;
    bool MakeContext(const int* attributes, std::string& error);
    unsigned BufferOf(const AudioClip& clip);
    void Release();

    ALCdevice_struct* m_device = nullptr;
    ALCcontext_struct* m_context = nullptr;
    bool m_loopback = false;
    std::vector<unsigned> m_sources;
    std::unordered_map<uint64_t, unsigned> m_buffers;  ///< by clip id
    WavFileWriter m_writer;
    std::vector<int16_t> m_render;  ///< one chunk of interleaved stereo
    double m_owed = 0;              ///< sample frames the clock has passed but not yet rendered
};

}  // namespace rd
