// Engine audio on the null backend: playback time, roll-off, mixer groups and voices.
#include <gtest/gtest.h>

#include <ostream>

#include "AudioTestClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class AudioSourceTest : public test::EngineFixture {
protected:
    AudioSource* MakeSource(const AudioClip* c, const Vector3& position = Vector3(0)) {
        GameObject* go = GameObject::Create("Source");
        go->transform().SetPosition(position);
        auto* s = go->AddComponent<AudioSource>();
        // Leaves the start to the test, which can set pitch, distance or priority before calling
        // Play.
        s->playOnAwake = false;
        s->clip = c;
        return s;
    }
    // Steps one frame at a time and returns how many it took. The limit ends the loop for a source
    // that never stops, and the count returned then fails the comparison.
    int FramesUntilStopped(AudioSource& s, int limit = 1000) {
        int frames = 0;
        while (s.isPlaying() && frames < limit) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
    std::unique_ptr<AudioClip> clip = test::ToneClip(1.0f);
};

// The expected count is 60 / pitch: 30 frames at pitch 2 and 120 at pitch 0.5. The time scale must
// not enter into it, so even a scale of 0 gives 60.
struct RateCase {
    const char* name;
    float timeScale;
    float pitch;
    int frames;  ///< frames of 1/60 s until a 1 s clip has ended
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaybackRate : public AudioSourceTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(PlaybackRate, AClipPlaysForItsLengthOverThePitchWhateverTheTimeScale) {
    AudioSource* s = MakeSource(clip.get());
    s->pitch = GetParam().pitch;
    Time::SetTimeScale(GetParam().timeScale);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesUntilStopped(*s), GetParam().frames);
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << "an ended clip starts over";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackRate,
                         ::testing::Values(RateCase{"Normal", 1, 1, 60}, RateCase{"SlowMotion", 0.65f, 1, 60},
                                           RateCase{"Stopped", 0, 1, 60}, RateCase{"DoublePitch", 1, 2, 30},
                                           RateCase{"HalfPitchInSlowMotion", 0.65f, 0.5f, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ALoopWrapsAndPauseHoldsThePosition) {
    AudioSource* s = MakeSource(clip.get());
    s->loop = true;
    s->Play();
    // 75 frames are 1.25 s, so the one-second loop has wrapped once and stands at 0.25.
    RunFrames(75);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    s->Pause();
    RunFrames(30);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    s->Play();
    // A quarter of a second on from the held 0.25. A restart would give 0.25 here, and counting
    // the 30 paused frames would give 0 after wrapping.
    RunFrames(15);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f) << "play on a paused source resumes";
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "deactivation stops";
}

struct RolloffCase {
    const char* name;
    AudioRolloffMode mode;
    float spatialBlend;
    float distance;
    float gain;
};
void PrintTo(const RolloffCase& c, std::ostream* os) {
    *os << c.name;
}

class Rolloff : public AudioSourceTest, public ::testing::WithParamInterface<RolloffCase> {};

// The scene has no listener, and the expected gains take the source's z as its distance, as if
// heard from the origin.
TEST_P(Rolloff, TheGainFollowsDistanceForTheSpatialPartOnly) {
    const RolloffCase& c = GetParam();
    AudioSource* s = MakeSource(clip.get(), Vector3(0, 0, c.distance));
    s->rolloffMode = c.mode;
    s->spatialBlend = c.spatialBlend;
    s->minDistance = 2;
    s->maxDistance = 10;
    s->Play();
    RunFrames(1);
    EXPECT_NEAR(s->output().gain, c.gain, 1e-4f);
}

// With the distances 2 and 10 set in the test, the logarithmic gain is 2 / d: 2 / 4 = 0.5, held at
// 2 / 10 = 0.2 beyond the maximum. The linear gain is (10 − d) / 8, so 4 / 8 = 0.5 at 6 and
// nothing from 10 on. The blend mixes that with full gain: 0.5 × 1 + 0.5 × 0.5 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rolloff,
    ::testing::Values(RolloffCase{"LogInsideMin", AudioRolloffMode::Logarithmic, 1, 1, 1},
                      RolloffCase{"LogTwiceMin", AudioRolloffMode::Logarithmic, 1, 4, 0.5f},
                      RolloffCase{"LogBeyondMaxHolds", AudioRolloffMode::Logarithmic, 1, 40, 0.2f},
                      RolloffCase{"LinearHalfway", AudioRolloffMode::Linear, 1, 6, 0.5f},
                      RolloffCase{"LinearBeyondMaxSilent", AudioRolloffMode::Linear, 1, 12, 0},
                      RolloffCase{"CustomDefaultCurve", AudioRolloffMode::Custom, 1, 5, 0.5f},
                      RolloffCase{"TwoDimensionalFarAway", AudioRolloffMode::Linear, 0, 100, 1},
                      RolloffCase{"HalfSpatialHalfway", AudioRolloffMode::Linear, 0.5f, 6, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, DistanceIsMeasuredFromTheListener) {
    GameObject* ears = GameObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    ears->transform().SetPosition({0, 0, 8});
    // 12 − 8 = 4 units from the listener, so the gain is 2 / 4 = 0.5. Measured from the origin it
    // would be 2 / 12, about 0.17.
    AudioSource* s = MakeSource(clip.get(), Vector3(0, 0, 12));
    s->spatialBlend = 1;
    s->rolloffMode = AudioRolloffMode::Logarithmic;
    s->minDistance = 2;
    s->Play();
    RunFrames(1);
    EXPECT_NEAR(s->output().gain, 0.5f, 1e-4f);
    EXPECT_NEAR(s->output().direction.z, 1.0f, 1e-4f) << "straight ahead of the listener";
}

TEST_F(AudioSourceTest, MixerVolumesReachPlayingSourcesAtOnce) {
    AudioMixer mixer;
    AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    mixer.ExposeVolume("MasterVolume", mixer.master());
    mixer.ExposeVolume("SFXVolume", sfx);
    AudioSource* s = MakeSource(clip.get());
    s->outputAudioMixerGroup = &sfx;
    s->volume = 0.5f;
    s->Play();
    RunFrames(1);
    EXPECT_FLOAT_EQ(s->output().gain, 0.5f);

    // The plain decibel formula would leave a factor of 0.0001 at −80, so an exact zero means that
    // this level is treated as silence.
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", -80));
    EXPECT_FLOAT_EQ(s->output().gain, 0.0f) << "-80 dB is silence, without waiting for a frame";
    // −6.0206 dB is a factor of one half. The source's volume, its group and the master each
    // contribute one: 0.5 × 0.5 × 0.5 = 0.125.
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", -6.0206f));
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    EXPECT_NEAR(s->output().gain, 0.125f, 1e-4f) << "groups multiply down the tree";
    // A level above the limit is accepted but clamped, so the call still returns true. Only a name
    // that was not exposed makes it return false.
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", 100));
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", db));
    EXPECT_FLOAT_EQ(db, AudioMixer::kMaxDb);
    EXPECT_FALSE(mixer.SetFloat("Nope", 0));
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
}

TEST_F(AudioSourceTest, WhenVoicesRunOutTheLeastImportantSourceGoesSilentFirst) {
    const int voices = AudioModule::I().backend().voiceCount();
    std::vector<AudioSource*> common;
    for (int i = 0; i < voices; ++i) {
        common.push_back(MakeSource(clip.get()));
        // A lower number is more important, so 256 marks this one source as the first to lose its
        // voice. Looping keeps all of them playing, so that no voice comes free by itself.
        common.back()->priority = i == 3 ? 256 : 128;
        common.back()->loop = true;
        common.back()->Play();
    }
    AudioSource* urgent = MakeSource(clip.get());
    urgent->priority = 0;
    urgent->Play();
    // No frame has run since Play, so the voice has to change hands within that call.
    EXPECT_TRUE(urgent->hasVoice());
    EXPECT_FALSE(common[3]->hasVoice());
    EXPECT_TRUE(common[3]->isPlaying()) << "it plays on silently";
    AudioSource* minor = MakeSource(clip.get());
    // Less important than the sources now holding voices, at 128 and 0, though more important than
    // the silenced one at 256.
    minor->priority = 200;
    minor->Play();
    EXPECT_FALSE(minor->hasVoice()) << "no voice of a more important source is taken";
    urgent->Stop();
    // Waiting sources get their chance during a frame, not at the moment of Stop. The check
    // accepts either of the two that wait.
    RunFrames(1);
    EXPECT_TRUE(common[3]->hasVoice() || minor->hasVoice()) << "a freed voice goes to a waiting source";
}

}  // namespace
}  // namespace rd
