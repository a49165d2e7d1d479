/*
 * Plays voices through OpenAL, one source per voice, on the default device or on a loopback device
 * whose output goes to a WAV file. OpenDevice and OpenLoopback build the object and MakeContext
 * its sources; a failure on the way returns null, and the destructor frees what was made. Clips
 * are uploaded on first use and shared between voices. A device plays by its own clock, while
 * loopback renders only in Advance. After Release the context is null and voice calls do nothing.
 */
#include "platform/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace rd {
namespace {

// A chunk of a tenth of a second: a frame never renders more than the clock's cap in a few chunks.
constexpr int kChunkFrames = 4410;

struct LoopbackApi {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

LoopbackApi& Loopback() {
    static LoopbackApi api;
    return api;
}

// The three functions are kept all or none, so a non-null open means the others can be called as
// well. Success is cached; a failed lookup is tried again on the next call.
bool LoadLoopback() {
    LoopbackApi& api = Loopback();
    if (api.open) return true;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    api.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    api.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    api.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!api.open || !api.supported || !api.render) api = {};
    return api.open != nullptr;
}

/// Engine space (x right, y up, z forward) to OpenAL's (z backward).
void SetDirection(ALuint source, const Vector3& d) {
    // A sound straight ahead, (0, 0, 1), becomes (0, 0, −1).
    alSource3f(source, AL_POSITION, d.x, d.y, -d.z);
}

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDevice(std::string& error) {
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    b->m_device = alcOpenDevice(nullptr);
    if (!b->m_device) {
        error = "no audio device could be opened";
        return nullptr;
    }
    if (!b->MakeContext(nullptr, error)) return nullptr;
    return b;
}

std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(const std::string& wavPath, std::string& error) {
    if (!LoadLoopback()) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    b->m_loopback = true;
    b->m_device = Loopback().open(nullptr);
    if (!b->m_device) {
        error = "the OpenAL loopback device cannot be opened";
        return nullptr;
    }
    if (!Loopback().supported(b->m_device, kLoopbackFrequency, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        error = "the OpenAL loopback device cannot render 16-bit stereo";
        return nullptr;
    }
    // Name and value pairs, ended by 0. They match the format checked above, the writer's two
    // channels and the size of m_render, and must change together with them.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_SHORT_SOFT,
                              ALC_FREQUENCY,
                              kLoopbackFrequency,
                              0};
    if (!b->MakeContext(attributes, error)) return nullptr;
    // The file comes last, so it is not opened when the device or the context fails.
    if (!b->m_writer.Open(wavPath, 2, kLoopbackFrequency, error)) return nullptr;
    b->m_render.resize(size_t(kChunkFrames) * 2);
    return b;
}

bool OpenALBackend::MakeContext(const int* attributes, std::string& error) {
    m_context = alcCreateContext(m_device, attributes);
    if (!m_context || !alcMakeContextCurrent(m_context)) {
        error = "an OpenAL context cannot be made";
        return false;
    }
    // The module attenuates; OpenAL only pans.
    alDistanceModel(AL_NONE);
    m_sources.resize(kVoices);
    alGetError();
    alGenSources(kVoices, m_sources.data());
    if (alGetError() != AL_NO_ERROR) {
        // No sources were made, so Release must find no names to delete.
        m_sources.clear();
        error = "OpenAL sources cannot be made";
        return false;
    }
    for (ALuint s : m_sources) {
        // Directions arrive in the listener's own space, so sources are placed relative to
        // OpenAL's listener, which stays at its default pose.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
    return true;
}

OpenALBackend::~OpenALBackend() {
    std::string ignored;
    Close(ignored);
}

// Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source,
// and the context goes before its device. The cleared handles let a second call, as when the
// destructor follows Close, pass without effect.
void OpenALBackend::Release() {
    if (m_context) {
        alcMakeContextCurrent(m_context);
        for (ALuint s : m_sources) alSourceStop(s);
        if (!m_sources.empty()) alDeleteSources(ALsizei(m_sources.size()), m_sources.data());
        for (auto& [id, buffer] : m_buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device) alcCloseDevice(m_device);
    m_sources.clear();
    m_buffers.clear();
    m_context = nullptr;
    m_device = nullptr;
}

bool OpenALBackend::Close(std::string& error) {
    // The rest of the last frame's share is rendered before the file is completed.
    if (m_loopback && m_context && m_owed >= 1.0) Advance(0.0);
    bool ok = m_writer.Close(error);
    Release();
    return ok;
}

// The first request uploads the clip; later ones find it by id, so several voices can play one
// buffer. An id, unlike an address, cannot come back with a new clip and match an old buffer.
unsigned OpenALBackend::BufferOf(const AudioClip& clip) {
    auto it = m_buffers.find(clip.id());
    if (it != m_buffers.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip.samples();
    // Clears older errors, so that the check below speaks for this upload alone and samples are
    // dropped only when it succeeded.
    alGetError();
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 ALsizei(samples.size() * sizeof(int16_t)), clip.frequency());
    // OpenAL keeps a copy of its own.
    if (alGetError() == AL_NO_ERROR) clip.DropSamples();
    m_buffers.emplace(clip.id(), buffer);
    return buffer;
}

void OpenALBackend::Prepare(const AudioClip& clip) {
    if (m_context) BufferOf(clip);
}

void OpenALBackend::Start(int voice, const AudioClip& clip, float offset, const VoiceParams& params) {
    if (!m_context || voice < 0 || voice >= voiceCount()) return;
    ALuint s = m_sources[size_t(voice)];
    // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, ALint(BufferOf(clip)));
    // Gain and direction are set before playing, so the first samples already use them.
    Set(voice, params);
    alSourcef(s, AL_SEC_OFFSET, offset);
    alSourcePlay(s);
}

void OpenALBackend::Set(int voice, const VoiceParams& p) {
    if (!m_context || voice < 0 || voice >= voiceCount()) return;
    ALuint s = m_sources[size_t(voice)];
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    SetDirection(s, p.direction);
}

void OpenALBackend::Seek(int voice, float offset) {
    if (!m_context || voice < 0 || voice >= voiceCount()) return;
    alSourcef(m_sources[size_t(voice)], AL_SEC_OFFSET, offset);
}

void OpenALBackend::SetPaused(int voice, bool paused) {
    if (!m_context || voice < 0 || voice >= voiceCount()) return;
    ALuint s = m_sources[size_t(voice)];
    if (paused) {
        alSourcePause(s);
    } else {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // Playing a source that is already playing or has stopped would start it from the
        // beginning, so only a paused one is resumed.
        if (state == AL_PAUSED) alSourcePlay(s);
    }
}

void OpenALBackend::Stop(int voice) {
    if (!m_context || voice < 0 || voice >= voiceCount()) return;
    ALuint s = m_sources[size_t(voice)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
}

void OpenALBackend::Advance(double seconds) {
    if (!m_loopback || !m_context) return;
    // Fractions of a frame carry over: 735.5 owed renders 735 and keeps 0.5 for the next call, so
    // rounding does not build up into drift.
    m_owed += seconds * kLoopbackFrequency;
    // The small margin lets a sum such as 799.9999999 count as 800.
    auto frames = int64_t(std::floor(m_owed + 1e-6));
    m_owed -= double(frames);
    // m_render holds one chunk, so 10000 frames go out as 4410, 4410 and 1180.
    while (frames > 0) {
        int n = int(std::min<int64_t>(frames, kChunkFrames));
        Loopback().render(m_device, m_render.data(), n);
        m_writer.Write(m_render.data(), n);
        frames -= n;
    }
}

}  // namespace rd
