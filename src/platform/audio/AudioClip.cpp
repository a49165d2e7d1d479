#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <atomic>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"

namespace rd {
namespace {

std::atomic<uint64_t> g_nextClipId{1};

std::map<std::string, std::unique_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_channels(channels < 1 ? 1 : channels),
      m_frequency(frequency < 1 ? 1 : frequency),
      m_length(float(double(m_samples.size() / size_t(m_channels)) / double(m_frequency))),
      m_id(g_nextClipId++) {}

const AudioClip* AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        Log::Error("Audio clip '" + path + "' cannot be read: " + sf_strerror(nullptr));
        return nullptr;
    }
    std::vector<int16_t> samples(size_t(info.frames) * size_t(info.channels));
    sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (read <= 0 || info.channels < 1 || info.channels > 2) {
        Log::Error("Audio clip '" + path + "' holds no mono or stereo sound");
        return nullptr;
    }
    samples.resize(size_t(read) * size_t(info.channels));
    std::string name = std::filesystem::path(path).stem().string();
    auto clip = std::make_unique<AudioClip>(name, std::move(samples), info.channels, info.samplerate);
    const AudioClip* raw = clip.get();
    cache.emplace(path, std::move(clip));
    return raw;
}

}  // namespace rd
