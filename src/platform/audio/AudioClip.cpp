/*
 * Loads sound files through libsndfile over SDL streams and keeps the clips in a cache keyed by
 * path. Load normally reads only the header and checks that the last frame is there; samples
 * decodes the whole file when first asked, and DropSamples frees that memory until the next
 * request. Frame count and length are fixed at construction, so later decoding fits the samples to
 * them.
 */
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

// The cache owns the clips. Map entries hold pointers, so a clip's address stays the same as
// others are added.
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
    // Translates the C library's seek constants, which libsndfile passes, into SDL's.
    int from = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
    return SDL_RWseek(Stream(user), offset, from);
}
sf_count_t StreamRead(void* out, sf_count_t count, void* user) {
    return count <= 0 ? 0 : sf_count_t(SDL_RWread(Stream(user), out, 1, size_t(count)));
}
sf_count_t StreamWrite(const void*, sf_count_t, void*) {
    // Files are opened for reading only, so nothing is ever written.
    return 0;
}
sf_count_t StreamTell(void* user) {
    return SDL_RWtell(Stream(user));
}

// A sound file open for reading; every failure is logged naming the file.
struct SoundFile {
    std::string path;
    SDL_RWops* stream = nullptr;
    SNDFILE* file = nullptr;
    SF_INFO info{};

    ~SoundFile() { Close(); }
    void Close() {
        // The decoder goes first, as it reads through the stream. Clearing both pointers makes a
        // second Close, such as the destructor's, do nothing.
        if (file) sf_close(file);
        if (stream) SDL_RWclose(stream);
        file = nullptr;
        stream = nullptr;
    }
    bool Open(const std::string& name) {
        path = name;
        std::string error;
        stream = AssetFiles::Open(path, error);
        if (!stream) {
            Log::Error("Audio clip '" + path + "' cannot be read: " + error);
            return false;
        }
        SF_VIRTUAL_IO io{StreamLength, StreamSeek, StreamRead, StreamWrite, StreamTell};
        // libsndfile expects a zeroed format when opening for reading, and the struct may hold
        // values from an earlier Open.
        info = SF_INFO{};
        file = sf_open_virtual(&io, SFM_READ, &info, stream);
        if (!file) {
            Log::Error("Audio clip '" + path + "' cannot be read: " + sf_strerror(nullptr));
            Close();
            return false;
        }
        // A header may claim any length: refuse what no clip of ours comes near (10 minutes of stereo).
        constexpr sf_count_t kMaxFrames = sf_count_t(48000) * 600;
        // The limit counts frames, 28,800,000 of them: 10 minutes at 48000 Hz but 5 at 96000 Hz.
        if (info.frames <= 0 || info.frames > kMaxFrames || info.channels < 1 || info.channels > 2) {
            Close();
            Log::Error("Audio clip '" + path + "' holds no mono or stereo sound");
            return false;
        }
        return true;
    }
    // The header's last frame is there to read: the whole file decodes to the header's length.
    bool EndReadable() {
        // Room for one frame of up to two channels, the most Open accepts.
        int16_t last[2];
        // Leaves the read position at the end, so the file must be opened again before Decode.
        return info.seekable && sf_seek(file, info.frames - 1, SEEK_SET) == info.frames - 1 &&
               sf_readf_short(file, last, 1) == 1;
    }
    bool Decode(std::vector<int16_t>& samples) {
        samples.assign(size_t(info.frames) * size_t(info.channels), 0);
        sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
        // Only the handles go; info stays valid and is still used below and by Load.
        Close();
        if (read <= 0) {
            samples.clear();
            Log::Error("Audio clip '" + path + "' holds no mono or stereo sound");
            return false;
        }
        // Cuts the zero-filled tail when fewer frames decode than the header claims.
        samples.resize(size_t(read) * size_t(info.channels));
        return true;
    }
};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_channels(channels < 1 ? 1 : channels),
      m_frequency(frequency < 1 ? 1 : frequency),
      m_id(g_nextClipId++) {
    // Integer division drops an incomplete last frame: 5 stereo samples make 2 frames. The channel
    // count was raised to at least 1 above.
    m_frames = int64_t(m_samples.size()) / m_channels;
    m_length = float(double(m_frames) / double(m_frequency));
}

AudioClip::AudioClip(std::string name, std::string path, int64_t frames, int channels, int frequency,
                     Undecoded)
    : m_name(std::move(name)),
      m_path(std::move(path)),
      m_decoded(false),
      m_frames(frames),
      m_channels(channels),
      m_frequency(frequency < 1 ? 1 : frequency),
      m_length(float(double(frames) / double(m_frequency))),
      m_id(g_nextClipId++) {}

// The caller gets a pointer owned by the cache. Failures are not stored, so a later call with the
// same path tries the file again.
const AudioClip* AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    SoundFile f;
    if (!f.Open(path)) return nullptr;
    std::string name = std::filesystem::path(path).stem().string();
    std::unique_ptr<AudioClip> clip;
    if (f.EndReadable()) {
        clip.reset(new AudioClip(name, path, f.info.frames, f.info.channels, f.info.samplerate, Undecoded{}));
    } else {
        // How much decodes is the clip's length: find out now.
        f.Close();
        std::vector<int16_t> samples;
        if (!f.Open(path) || !f.Decode(samples)) return nullptr;
        // This clip has no path, so DropSamples leaves its samples alone.
        clip = std::make_unique<AudioClip>(name, std::move(samples), f.info.channels, f.info.samplerate);
    }
    const AudioClip* raw = clip.get();
    cache.emplace(path, std::move(clip));
    return raw;
}

const std::vector<int16_t>& AudioClip::samples() const {
    if (m_decoded) return m_samples;
    // Set before decoding, so a file that fails is not tried again at every call; it plays as
    // silence until DropSamples resets the flag.
    m_decoded = true;
    SoundFile f;
    if (!f.Open(m_path) || !f.Decode(m_samples)) m_samples.clear();
    // The length was given out already: keep to it (silence where nothing decodes).
    m_samples.resize(size_t(m_frames) * size_t(m_channels), 0);
    return m_samples;
}

void AudioClip::DropSamples() const {
    // Samples without a path could not be decoded again, so they are kept.
    if (m_path.empty() || !m_decoded) return;
    // Swapping with an empty vector releases the memory, where clear would keep the capacity. Data
    // pointers taken from samples are invalid afterwards.
    std::vector<int16_t>().swap(m_samples);
    m_decoded = false;
}

}  // namespace rd
