#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <sndfile.h>

#include <atomic>
#include <filesystem>
#include <map>

#include "platform/assets/AssetFiles.h"
#include "platform/core/Log.h"

namespace rd {
namespace {

std::atomic<uint64_t> g_nextClipId{1};

std::map<std::string, std::unique_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>> cache;
    return cache;
}

// libsndfile decoding straight from an asset stream.
SDL_RWops* Stream(void* user) {
    return static_cast<SDL_RWops*>(user);
}
sf_count_t StreamLength(void* user) {
    return SDL_RWsize(Stream(user));
}
sf_count_t StreamSeek(sf_count_t offset, int whence, void* user) {
    int from = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
    return SDL_RWseek(Stream(user), offset, from);
}
sf_count_t StreamRead(void* out, sf_count_t count, void* user) {
    return count <= 0 ? 0 : sf_count_t(SDL_RWread(Stream(user), out, 1, size_t(count)));
}
sf_count_t StreamWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t StreamTell(void* user) {
    return SDL_RWtell(Stream(user));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_channels(channels < 1 ? 1 : channels),
      m_frequency(frequency < 1 ? 1 : frequency),
      m_frames(int64_t(m_samples.size() / size_t(m_channels))),
      m_length(float(double(m_frames) / double(m_frequency))),
      m_id(g_nextClipId++) {}

const std::vector<int16_t>& AudioClip::samples() const {
    if (m_dropped) {
        int channels = 0, frequency = 0;
        if (!Decode(m_path, m_samples, channels, frequency) || channels != m_channels) m_samples.clear();
        m_samples.resize(size_t(m_frames) * size_t(m_channels));
        m_dropped = false;
    }
    return m_samples;
}

void AudioClip::DropSamples() const {
    if (m_path.empty() || m_dropped) return;
    std::vector<int16_t>().swap(m_samples);
    m_dropped = true;
}

bool AudioClip::Decode(const std::string& path, std::vector<int16_t>& samples, int& channels,
                       int& frequency) {
    std::string error;
    SDL_RWops* stream = AssetFiles::Open(path, error);
    if (!stream) {
        Log::Error("Audio clip '" + path + "' cannot be read: " + error);
        return false;
    }
    SF_VIRTUAL_IO io{StreamLength, StreamSeek, StreamRead, StreamWrite, StreamTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, stream);
    if (!file) {
        Log::Error("Audio clip '" + path + "' cannot be read: " + sf_strerror(nullptr));
        SDL_RWclose(stream);
        return false;
    }
    // A header may claim any length: refuse what no clip of ours comes near (10 minutes of stereo).
    constexpr sf_count_t kMaxFrames = sf_count_t(48000) * 600;
    if (info.frames <= 0 || info.frames > kMaxFrames || info.channels < 1 || info.channels > 2) {
        sf_close(file);
        SDL_RWclose(stream);
        Log::Error("Audio clip '" + path + "' holds no mono or stereo sound");
        return false;
    }
    samples.assign(size_t(info.frames) * size_t(info.channels), 0);
    sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    SDL_RWclose(stream);
    if (read <= 0 || info.channels < 1 || info.channels > 2) {
        Log::Error("Audio clip '" + path + "' holds no mono or stereo sound");
        return false;
    }
    samples.resize(size_t(read) * size_t(info.channels));
    channels = info.channels;
    frequency = info.samplerate;
    return true;
}

const AudioClip* AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    std::vector<int16_t> samples;
    int channels = 0, frequency = 0;
    if (!Decode(path, samples, channels, frequency)) return nullptr;
    std::string name = std::filesystem::path(path).stem().string();
    auto clip = std::make_unique<AudioClip>(name, std::move(samples), channels, frequency);
    clip->m_path = path;
    const AudioClip* raw = clip.get();
    cache.emplace(path, std::move(clip));
    return raw;
}

}  // namespace rd
