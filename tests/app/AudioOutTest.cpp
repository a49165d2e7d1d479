// The built program rendering a run's sound with --audio-out, read back and measured where the
// trace says things happen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Clock.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class AudioOutTest : public test::EngineFixture {
protected:
    /// Runs one level; `save` (JSON) is the save file it starts from, when given.
    void Run(const std::string& save = "") {
        if (!save.empty()) std::ofstream(DataPath("save.chop")) << save;
        // Today's daily reward already claimed: the lobby holds only the music.
        std::ofstream(DataPath("prefs.json"))
            << nlohmann::json{{"DayClaimDailyReward", Clock::Format(Clock::Now())}}.dump();
        std::string trace = DataPath("trace.jsonl");
        std::string command = std::string(RAGDROP_BINARY) +
                              " --headless --autoplay --levels 1 --seed 1 --data-dir " + dataDir.string() +
                              " --trace " + trace + " --audio-out " + DataPath("run.wav") +
                              " >/dev/null 2>&1";
        status = std::system(command.c_str());
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        wav = AudioClip::Load(DataPath("run.wav"));
    }
    /// The first frame of an event in the trace; -1 when it is not there.
    int FrameOf(const std::string& ev, const std::string& key = "", const std::string& value = "") const {
        for (const auto& l : lines)
            if (l["ev"] == ev && (key.empty() || l[key] == value)) return l["f"].get<int>();
        return -1;
    }
    /// RMS in dBFS of what frames [from, to) rendered; frame f renders [(f - 1) / 60, f / 60) s.
    double RmsDb(int from, int to) const {
        const auto& s = wav->samples();
        size_t a = size_t(from - 1) * size_t(wav->frequency()) / 60,
               b = size_t(to - 1) * size_t(wav->frequency()) / 60;
        b = std::min(b, size_t(wav->sampleFrames()));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(s[2 * i]) * double(s[2 * i]);
        double rms = std::sqrt(sum / double(std::max<size_t>(1, b - a))) / 32768.0;
        return rms > 0 ? 20 * std::log10(rms) : -200.0;
    }
    int status = -1;
    std::vector<nlohmann::json> lines;
    const AudioClip* wav = nullptr;
};

TEST_F(AudioOutTest, TheWavLastsTheRunAndSoundsWhereTheTraceSaysSoundsPlay) {
    Run();
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(wav);
    ASSERT_FALSE(lines.empty());
    const int lastFrame = lines.back()["f"].get<int>();
    EXPECT_NEAR(double(wav->sampleFrames()) / wav->frequency(), lastFrame / 60.0, 0.05)
        << "in step with the clock";

    const int ready = FrameOf("music", "track", "MusicHome");
    const int play = FrameOf("state", "state", "Playing");
    const int step = FrameOf("sfx", "sound", "SFX_Foot_Step");
    const int fall = FrameOf("fall_start");
    const int crack = FrameOf("bone_break");
    const int win = FrameOf("sfx", "sound", "SFX_Win");
    ASSERT_TRUE(ready >= 0 && play > ready + 30 && step > play + 10 && fall > step && crack > fall &&
                win > crack);

    EXPECT_GT(RmsDb(ready + 20, play - 2), -40) << "home music in the lobby";
    // The Play button's click lasts a few frames.
    EXPECT_LT(RmsDb(play + 6, step), -60) << "the music stops when play starts";
    EXPECT_GT(RmsDb(fall, fall + 60), -30) << "scream and wind";
    EXPECT_GT(RmsDb(crack, crack + 10), -30) << "a bone cracks";
    EXPECT_GT(RmsDb(win, win + 60), -35) << "the win jingle";
}

TEST_F(AudioOutTest, WithTheMusicSwitchOffTheLobbyIsSilentButEffectsSound) {
    Run(R"({"IsMusic":false})");
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(wav);
    const int click = FrameOf("sfx", "sound", "SFX_Click");
    const int fall = FrameOf("fall_start");
    ASSERT_GT(click, 20) << "a stretch of lobby before the first tap";
    EXPECT_LT(RmsDb(2, click), -80) << "no music";
    EXPECT_GT(RmsDb(fall, fall + 60), -30);
}

}  // namespace
}  // namespace rd
