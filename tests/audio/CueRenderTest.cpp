// A cue played through AudioManager and rendered by OpenAL Soft's loopback device: it sounds at
// its level while the clip lasts, the sound switch silences it, and the emitter goes back after.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixture.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/GameObject.h"

namespace rd {
namespace {

class CueRenderTest : public test::AudioFixture {
protected:
    /// RMS in dBFS of the left channel over [from, to) seconds.
    static double RmsDb(const AudioClip& wav, double from, double to) {
        const auto& s = wav.samples();
        size_t a = size_t(from * wav.frequency());
        size_t b = std::min(size_t(to * wav.frequency()), size_t(wav.sampleFrames()));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(s[2 * i]) * double(s[2 * i]);
        double rms = std::sqrt(sum / double(std::max<size_t>(1, b - a))) / 32768.0;
        return rms > 0 ? 20 * std::log10(rms) : -200.0;
    }
    /// A 0.4 s, 440 Hz sine at amplitude 0.5 (−9 dBFS RMS).
    const AudioClip* Tone() {
        std::vector<int16_t> samples(size_t(0.4 * 22050));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(std::lround(16383.5 * std::sin(2 * M_PI * 440 * double(i) / 22050)));
        m_tone = std::make_unique<AudioClip>("tone", std::move(samples), 1, 22050);
        return m_tone.get();
    }
    std::unique_ptr<AudioClip> m_tone;
};

TEST_F(CueRenderTest, ACueSoundsAtItsLevelThenItsEmitterGoesBack) {
    std::string error;
    auto backend = OpenALBackend::OpenLoopback(DataPath("cue.wav"), error);
    ASSERT_TRUE(backend) << error;
    AudioModule::I().UseBackend(std::move(backend));
    AudioCueSO* cue = Cue(false, {{Tone()}});

    // 0.0 s: the cue at full volume; 0.5 s: the same cue with the sound switch off.
    AudioCueKey loud = sfx->RaisePlayEvent(cue, config, Vector3(0));
    ASSERT_NE(loud, AudioCueKey::Invalid);
    RunFrames(30);
    EXPECT_EQ(EmittersInUse(), 0) << "released at the end of the clip";
    soundSwitch->RaiseEvent(false);
    sfx->RaisePlayEvent(cue, config, Vector3(0));
    RunFrames(30);
    ASSERT_TRUE(AudioModule::I().CloseBackend(error)) << error;

    const AudioClip* wav = AudioClip::Load(DataPath("cue.wav"));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleFrames(), OpenALBackend::kLoopbackFrequency);
    double level = RmsDb(*wav, 0.02, 0.38);
    EXPECT_GT(level, -15.0) << "−9 dBFS less the centre pan";
    EXPECT_LT(level, -12.0);
    EXPECT_LT(RmsDb(*wav, 0.42, 0.5), -80.0);
    EXPECT_LT(RmsDb(*wav, 0.5, 1.0), -80.0) << "the switched-off group is silent";
}

}  // namespace
}  // namespace rd
