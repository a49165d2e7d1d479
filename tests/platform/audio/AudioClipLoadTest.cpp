// Loading sound files: a clip read without its samples has the length, format and (once asked)
// the samples a whole decode gives, and a broken file fails as it always did.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/assets/AssetFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFileWriter.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// libsndfile's own reading of the whole file, frame count first.
struct Decoded {
    int channels = 0, frequency = 0;
    std::vector<int16_t> samples;
};
// A file that cannot be opened gives zero channels and no samples, so callers must check the
// channel count before dividing by it.
Decoded DecodeWhole(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    Decoded d;
    if (!f) return d;
    d.channels = info.channels;
    d.frequency = info.samplerate;
    d.samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_count_t read = sf_readf_short(f, d.samples.data(), info.frames);
    // Keeps only the frames really read, which may be fewer than the header announces; a negative
    // result counts as none.
    d.samples.resize(size_t(std::max<sf_count_t>(read, 0)) * size_t(info.channels));
    sf_close(f);
    return d;
}

void ExpectSameAsWholeDecode(const AudioClip& clip, const std::string& path) {
    Decoded whole = DecodeWhole(path);
    // Guards the divisions below against zero. A failed ASSERT leaves only this helper, and the
    // calling test carries on.
    ASSERT_GT(whole.channels, 0);
    EXPECT_EQ(clip.channels(), whole.channels);
    EXPECT_EQ(clip.frequency(), whole.frequency);
    const int64_t frames = int64_t(whole.samples.size()) / whole.channels;
    EXPECT_EQ(clip.sampleFrames(), frames);
    EXPECT_FLOAT_EQ(clip.length(), float(double(frames) / double(whole.frequency)));
    // Compared last because asking for the samples is what makes a loaded clip decode them; the
    // checks above see the length and format as known before that.
    EXPECT_EQ(clip.samples(), whole.samples);
}

// Called while the test cases are being generated, before a test body runs. A directory listing
// has no fixed order, so the names are sorted to keep the order of the cases stable.
std::vector<std::string> GameSoundFiles() {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(fs::path(AssetFiles::Root()) / "audio"))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class GameSound : public ::testing::TestWithParam<std::string> {};

TEST_P(GameSound, ReadsAsLongAndAsTheWholeDecodeDoes) {
    const std::string path = AssetFiles::Root() + "/audio/" + GetParam();
    const AudioClip* clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    ExpectSameAsWholeDecode(*clip, path);
}

INSTANTIATE_TEST_SUITE_P(Data, GameSound, ::testing::ValuesIn(GameSoundFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return test::ParamName(info.param);
                         });

// A one-second 22.05 kHz mono ramp.
void WriteWav(const std::string& path) {
    std::vector<int16_t> samples(22050);
    // 22050 samples stay below 30000, so the ramp never wraps and its values fit in 16 bits.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i % 30000);
    WavFileWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(path, 1, 22050, error)) << error;
    ASSERT_TRUE(w.Write(samples.data(), int64_t(samples.size())));
    ASSERT_TRUE(w.Close(error)) << error;
}

// A canonical 44-byte header that promises a thousand mono frames, and nothing after it.
void WriteHeaderOnly(const std::string& path) {
    // Copies the value's bytes as they lie in memory, which matches WAV's little-endian fields on
    // a little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 − 8 = 36 bytes of header, plus the 2000
    // promised bytes of samples.
    u32(o, 36 + 2000);
    o << "WAVEfmt ";
    // The 16 bytes that follow describe PCM, one channel, 22050 frames a second, 22050 × 2 = 44100
    // bytes a second, 2 bytes a frame and 16 bits a sample.
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, 22050);
    u32(o, 44100);
    u16(o, 2);
    u16(o, 16);
    o << "data";
    u32(o, 2000);
}

struct BrokenFile {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything. It may also
    // leave the path without a file, as the "Missing" row does.
    void (*make)(const std::string& path);
    const char* error;  ///< null: the file still loads, as long as what decodes
};

const BrokenFile kBroken[] = {
    {"Missing", [](const std::string&) {}, "cannot be read"},
    {"NotASound", [](const std::string& p) { std::ofstream(p) << "RIFF, but only in name"; },
     "cannot be read"},
    {"HeaderWithoutFrames", [](const std::string& p) { WriteHeaderOnly(p); },
     "holds no mono or stereo sound"},
    {"CutShort",
     [](const std::string& p) {
         WriteWav(p);
         // Leaves 1000 whole 16-bit mono frames after 44 bytes of header, plus one stray byte that
         // is only half a sample and must not count as a frame.
         fs::resize_file(p, 44 + 2 * 1000 + 1);
     },
     nullptr},
};

void PrintTo(const BrokenFile& c, std::ostream* out) {
    *out << c.name;
}

class BrokenSound : public test::EngineFixture, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenSound, FailsOrShortensAsAWholeDecodeWould) {
    const BrokenFile& c = GetParam();
    const std::string path = DataPath(std::string(c.name) + ".wav");
    c.make(path);
    // Announced before the load, because the message is logged during it. The text is only a
    // fragment; the file name is checked separately below.
    if (c.error) ExpectLog(LogLevel::Error, c.error);
    const AudioClip* clip = AudioClip::Load(path);
    if (c.error) {
        EXPECT_EQ(clip, nullptr);
        EXPECT_EQ(log->CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log->Contains(LogLevel::Error, "'" + path + "'")) << "the error names the file";
        return;
    }
    ASSERT_NE(clip, nullptr);
    ExpectSameAsWholeDecode(*clip, path);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenSound, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

TEST(AudioClipLoad, AClipWhoseFileWentAwayPlaysSilentAtItsLength) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("rd-clip-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "gone.wav").string();
    WriteWav(path);
    LogCapture capture;
    const AudioClip* clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    // The load has taken the length and format but not the samples, so removing the file now makes
    // the first request for them fail.
    fs::remove_all(dir);
    EXPECT_EQ(clip->samples(), std::vector<int16_t>(22050, 0));
    EXPECT_EQ(clip->sampleFrames(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "gone.wav"));
    // The second request must be answered from the silence already stored. A new attempt to decode
    // would log a second error and break the count below.
    EXPECT_EQ(clip->samples().size(), 22050u);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1) << "tried once";
}

}  // namespace
}  // namespace rd
