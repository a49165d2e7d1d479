// Rendering through OpenAL Soft's loopback device into a WAV file, in step with the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

/// RMS in dBFS of the left channel over [from, to) seconds of a stereo clip.
double RmsDb(const AudioClip& wav, double from, double to) {
    const auto& s = wav.samples();
    size_t a = size_t(from * wav.frequency()),
           b = std::min(size_t(to * wav.frequency()), size_t(wav.sampleFrames()));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[2 * i]) * double(s[2 * i]);
    double rms = std::sqrt(sum / double(std::max<size_t>(1, b - a))) / 32768.0;
    return rms > 0 ? 20 * std::log10(rms) : -200.0;
}

class LoopbackRenderTest : public test::EngineFixture {
protected:
    /// Plays `clip` (the tone if null) at `groupDb` on a 2D source for `frames` frames; returns
    /// the file read back.
    const AudioClip* Render(const std::string& file, float groupDb, const AudioClip* clip = nullptr,
                            int frames = 60) {
        std::string error;
        auto backend = OpenALBackend::OpenLoopback(DataPath(file), error);
        EXPECT_TRUE(backend) << error;
        if (!backend) return nullptr;
        AudioModule::I().UseBackend(std::move(backend));
        mixer.SetFloat("SFXVolume", groupDb);
        GameObject* go = GameObject::Create("Source");
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip ? clip : tone.get();
        source->outputAudioMixerGroup = mixer.FindGroup("SFX");
        source->Play();
        RunFrames(frames);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(AudioModule::I().CloseBackend(error)) << error;
        Destroy(go);
        RunFrames(1);
        return AudioClip::Load(DataPath(file));
    }
    void SetUp() override {
        EngineFixture::SetUp();
        mixer.ExposeVolume("SFXVolume", mixer.AddGroup("SFX"));
    }
    AudioMixer mixer;
    std::unique_ptr<AudioClip> tone = test::ToneClip(0.5f, 1000, 0.5f);
};

TEST_F(LoopbackRenderTest, AShortCueIsRenderedAtItsLevelForExactlyTheRunsLength) {
    const AudioClip* full = Render("full.wav", 0);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->channels(), 2);
    EXPECT_EQ(full->sampleFrames(), OpenALBackend::kLoopbackFrequency) << "sixty frames are one second";
    // A 0.5 amplitude sine is −9 dBFS RMS; OpenAL Soft pans a centred mono source into each side
    // of the stereo mix at about −4.5 dB.
    double level = RmsDb(*full, 0.05, 0.45);
    EXPECT_GT(level, -15.0);
    EXPECT_LT(level, -12.0);
    EXPECT_LT(RmsDb(*full, 0.55, 1.0), -80.0) << "silent once the clip is over";

    const AudioClip* quieter = Render("quieter.wav", -12);
    ASSERT_TRUE(quieter);
    EXPECT_NEAR(RmsDb(*quieter, 0.05, 0.45), level - 12.0, 0.5)
        << "the mixer group's decibels reach the output";
}

TEST_F(LoopbackRenderTest, AFileClipIsFreedOnceOpenALHoldsItAndStillPlays) {
    const AudioClip* first = Render("first.wav", 0);
    ASSERT_TRUE(first);
    const std::vector<int16_t> decoded = first->samples();
    const AudioClip* again = Render("again.wav", 0, first, 70);
    EXPECT_FALSE(first->holdsSamples()) << "OpenAL keeps the only copy";
    EXPECT_TRUE(tone->holdsSamples()) << "a clip made in memory has no file to decode again";
    ASSERT_TRUE(again);
    EXPECT_GT(RmsDb(*again, 0.05, 0.45), -25.0) << "the freed clip is heard";
    EXPECT_LT(RmsDb(*again, 0.55, 1.0), -80.0);
    EXPECT_EQ(first->samples(), decoded) << "decoded again when asked for";
    EXPECT_TRUE(first->holdsSamples());
}

}  // namespace
}  // namespace rd
