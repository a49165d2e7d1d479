// Cue playback: emitters from the pool, keys in the vault, finish sequences, music and volumes.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <set>

#include "AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rd {
namespace {

// Cue tests that look straight into the manager's vault and pool, so they check where the emitters
// are as well as what is heard.
class AudioManagerTest : public test::AudioFixture {
protected:
    // Null when the key has no entry and also when the entry holds several emitters, so callers
    // assert the result before using it. The raw pointer stays usable after the release, because a
    // returned emitter is deactivated in the pool and not destroyed.
    SoundEmitter* Only(const AudioCueKey& key) {
        auto* emitters = manager->_soundEmitterVault.Get(key);
        return emitters && emitters->size() == 1 ? (*emitters)[0].get() : nullptr;
    }
};

TEST_F(AudioManagerTest, ACueOfTwoGroupsSoundsTwoEmittersUnderOneKeyAndStopReturnsBoth) {
    AudioCueSO* cue = Cue(true, {{Clip(1)}, {Clip(1)}});
    AudioCueKey key = sfx->RaisePlayEvent(cue, config, Vector3(0));
    ASSERT_NE(key, AudioCueKey::Invalid);
    // This points at the vault's own entry, which the stop below removes, so it must not be read
    // after that.
    auto* emitters = manager->_soundEmitterVault.Get(key);
    ASSERT_TRUE(emitters);
    ASSERT_EQ(emitters->size(), 2u);
    EXPECT_NE((*emitters)[0].get(), (*emitters)[1].get());
    EXPECT_TRUE((*emitters)[0]->IsPlaying());
    EXPECT_TRUE((*emitters)[1]->IsPlaying());
    EXPECT_EQ(EmittersInUse(), 2);
    EXPECT_EQ(pool->Available.size(), 8u) << "two of the ten prewarmed";

    EXPECT_TRUE(sfx->RaiseStopEvent(key));
    EXPECT_EQ(EmittersInUse(), 0);
    EXPECT_EQ(pool->Available.size(), 10u);
    EXPECT_EQ(manager->_soundEmitterVault.Count(), 0u);
    // The first stop removed the entry, so the second one finds nothing under the key and reports
    // false.
    EXPECT_FALSE(sfx->RaiseStopEvent(key)) << "a key is stopped once";
}

// Zero is a valid key value, so code must compare with AudioCueKey::Invalid and not test the value
// for zero.
TEST_F(AudioManagerTest, KeysCountFromZeroAndNeverEqualTheInvalidKey) {
    AudioCueSO* cue = Cue(false, {{Clip(0.1f)}});
    AudioCueKey first = manager->PlayAudioCue(cue, config);
    AudioCueKey second = manager->PlayAudioCue(cue, config);
    EXPECT_EQ(first.Value, 0);
    EXPECT_EQ(second.Value, 1);
    EXPECT_EQ(first.AudioCue, cue);
    EXPECT_NE(first, AudioCueKey::Invalid);
    EXPECT_NE(first, second);
    // Equality covers the number and the cue: value 0 without a cue differs from value 0 with one.
    EXPECT_NE((AudioCueKey{0, nullptr}), first) << "a key names its cue too";
}

TEST_F(AudioManagerTest, ThePoolRootHangsUnderTheManager) {
    ASSERT_EQ(manager->transform().children().size(), 1u);
    Transform* root = manager->transform().children()[0];
    EXPECT_EQ(root->children().size(), 10u);
    // Prewarmed members wait inactive, and the release tests below read that same flag to tell
    // that an emitter went back.
    for (Transform* t : root->children()) EXPECT_FALSE(t->gameObject().activeSelf());
}

// A frame is 1/60 s, so 0.5 s of scaled time takes 30 frames at scale 1. At scale 0.5 a frame adds
// 1/120 s, which makes it 60.
struct ReleaseCase {
    const char* name;
    float timeScale;
    int frames;  ///< frames after the play in which the 0.5 s clip's emitter goes back
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class NonLoopingRelease : public AudioManagerTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(NonLoopingRelease, TheEmitterGoesBackAtTheEndOfTheFrameInWhichTheClipLengthPassed) {
    Time::SetTimeScale(GetParam().timeScale);
    AudioCueKey key = manager->PlayAudioCue(Cue(false, {{Clip(0.5f)}}), config);
    SoundEmitter* emitter = Only(key);
    ASSERT_TRUE(emitter);
    // Stopping one frame short pins the release to an exact frame: at normal time 29 frames are
    // about 0.483 s, still under the clip's 0.5 s.
    RunFrames(GetParam().frames - 1);
    EXPECT_TRUE(emitter->gameObject().activeSelf()) << "not yet";
    RunFrames(1);
    EXPECT_FALSE(emitter->gameObject().activeSelf());
    EXPECT_EQ(pool->Available.size(), 10u);
    EXPECT_EQ(manager->_soundEmitterVault.Count(), 0u) << "the entry leaves with its last emitter";
}

// The finish sequence waits scaled time: in slow motion the emitter is held after the clip ended.
INSTANTIATE_TEST_SUITE_P(Cases, NonLoopingRelease,
                         ::testing::Values(ReleaseCase{"NormalTime", 1, 30},
                                           ReleaseCase{"HalfTime", 0.5f, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// Finish differs from stop: it turns looping off and lets the source run to the end of its clip,
// and the vault entry stays until then.
TEST_F(AudioManagerTest, FinishingALoopingCuePlaysTheCurrentLoopOutThenReleases) {
    AudioCueKey key = manager->PlayAudioCue(Cue(true, {{Clip(1)}}), config);
    SoundEmitter* emitter = Only(key);
    ASSERT_TRUE(emitter);
    // 75 frames are 1.25 s, so the 1 s clip has wrapped once and stands at 0.25 s.
    RunFrames(75);
    EXPECT_TRUE(emitter->IsLooping());
    EXPECT_NEAR(emitter->_audioSource->time(), 0.25f, 1e-3f);

    EXPECT_TRUE(sfx->RaiseFinishEvent(key));
    EXPECT_FALSE(emitter->IsLooping());
    EXPECT_EQ(manager->_soundEmitterVault.Count(), 1u) << "finishing keeps the entry";
    // From 0.25 s the loop has 0.75 s left, which is 45 frames. After 44 it must still sound, and
    // the next one releases it.
    RunFrames(44);
    EXPECT_TRUE(emitter->IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(emitter->gameObject().activeSelf()) << "released once the loop played out";
    EXPECT_EQ(manager->_soundEmitterVault.Count(), 0u);
}

/// Ways a key goes stale; each leaves the key pointing at nothing that still plays for it.
struct StaleCase {
    const char* name;
    // Gets the running fixture, plays whatever it needs there and returns a key that is stale by
    // the time it returns.
    std::function<AudioCueKey(test::AudioFixture&)> make;
};
void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.name;
}

class StaleKey : public AudioManagerTest, public ::testing::WithParamInterface<StaleCase> {};

// The danger is a stale key reaching an emitter that now plays for another cue. The live cue is
// started after the key went stale, so a lookup that went by emitter would silence it.
TEST_P(StaleKey, StoppingOrFinishingItIsAHarmlessFalse) {
    AudioCueKey stale = GetParam().make(*this);
    // The next cue takes the emitter the stale key once had (the pool hands out the last returned).
    AudioCueKey live = manager->PlayAudioCue(Cue(true, {{Clip(1)}}), config);
    SoundEmitter* emitter = Only(live);
    ASSERT_TRUE(emitter);

    EXPECT_FALSE(sfx->RaiseStopEvent(stale));
    // Drops what was logged so far, so the count of one below belongs to the finish request alone.
    log->Clear();
    EXPECT_FALSE(sfx->RaiseFinishEvent(stale));
    EXPECT_EQ(
        log->Count(LogLevel::Warning, "Finishing an AudioCue was requested, but the AudioCue was not found."),
        1);
    // A finish sequence wrongly started on the reused emitter would show in its looping flag or
    // its playing state here.
    RunFrames(3);
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_TRUE(emitter->IsLooping());
    EXPECT_EQ(Only(live), emitter);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StaleKey,
    ::testing::Values(StaleCase{"EndedByItself",
                                [](test::AudioFixture& f) {
                                    AudioCueKey k =
                                        f.manager->PlayAudioCue(f.Cue(false, {{f.Clip(0.1f)}}), f.config);
                                    // The 0.1 s clip lasts 6 frames, so after 10 the emitter has
                                    // gone back by itself.
                                    f.Frames(10);
                                    return k;
                                }},
                      StaleCase{"FinishedAndPlayedOut",
                                [](test::AudioFixture& f) {
                                    AudioCueKey k =
                                        f.manager->PlayAudioCue(f.Cue(true, {{f.Clip(0.2f)}}), f.config);
                                    // Looping ends right after the start, so the 0.2 s clip plays
                                    // once, for 12 frames. The 15 frames that follow cover its
                                    // release.
                                    f.manager->FinishAudioCue(k);
                                    f.Frames(15);
                                    return k;
                                }},
                      StaleCase{"StoppedBefore",
                                [](test::AudioFixture& f) {
                                    AudioCueKey k =
                                        f.manager->PlayAudioCue(f.Cue(true, {{f.Clip(1)}}), f.config);
                                    // The stop takes effect within the call, so no frame has to
                                    // run before the key is stale.
                                    f.manager->StopAudioCue(k);
                                    return k;
                                }},
                      StaleCase{"Invalid", [](test::AudioFixture&) { return AudioCueKey::Invalid; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards against entries or emitters piling up: 10,000 plays must need no more of them than sound
// at the same time.
TEST_F(AudioManagerTest, TenThousandOneShotsLeaveTheVaultAndThePoolSmall) {
    AudioCueSO* cue = Cue(false, {{Clip(0.05f)}});
    size_t largest = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        for (int i = 0; i < 10; ++i) manager->PlayAudioCue(cue, config);
        // Measured after this frame's ten plays and before the frame runs, which is when the vault
        // is fullest. A 0.05 s clip lasts 3 frames, so about 30 entries overlap, and the limit of
        // 40 leaves one frame's worth of slack.
        largest = std::max(largest, manager->_soundEmitterVault.Count());
        RunFrames(1);
    }
    // The last cues need 3 frames to end, so 5 are enough to empty the vault.
    RunFrames(5);
    EXPECT_LE(largest, 40u);
    EXPECT_EQ(manager->_soundEmitterVault.Count(), 0u);
    EXPECT_EQ(EmittersInUse(), 0);
    EXPECT_LE(pool->Available.size(), 40u) << "the pool grew only to the most sounding at once";
}

using Picker = std::function<void(AudioClipsGroup&, const std::vector<const AudioClip*>&)>;

// One sequence mode with the number of clips to give the group and the check that draws from it.
struct ChoiceCase {
    const char* name;
    SequenceMode mode;
    int clips;
    Picker check;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipChoice : public AudioManagerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ClipChoice, TheGroupPicksByItsMode) {
    // A bare group without a cue or a manager: picking a clip depends on nothing but the group's
    // list, mode and indices.
    AudioClipsGroup group;
    group.sequenceMode = GetParam().mode;
    for (int i = 0; i < GetParam().clips; ++i) group.audioClips.push_back(Clip(0.1f));
    // The second argument is the group's own list and not a copy, so a check must not change the
    // clips while it compares with them.
    GetParam().check(group, group.audioClips);
}

// A clip that is not in the list gives the list's size, so a wrong pick fails the comparison and
// does not pass for a real index.
int IndexOf(const std::vector<const AudioClip*>& clips, const AudioClip* c) {
    return int(std::find(clips.begin(), clips.end(), c) - clips.begin());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ClipChoice,
    ::testing::Values(ChoiceCase{"NoImmediateRepeatOverTwoAlternates", SequenceMode::RandomNoImmediateRepeat,
                                 2,
                                 [](AudioClipsGroup& g, const std::vector<const AudioClip*>& clips) {
                                     // The first pick may be either clip. From then on the rule
                                     // leaves one choice, so the order is fixed although the mode
                                     // is random.
                                     int previous = IndexOf(clips, g.GetNextClip());
                                     for (int i = 0; i < 50; ++i) {
                                         int next = IndexOf(clips, g.GetNextClip());
                                         // 1 - previous turns 0 into 1 and 1 into 0. The assert
                                         // leaves the loop at the first wrong pick, since later
                                         // ones would be judged against it.
                                         ASSERT_EQ(next, 1 - previous) << "pick " << i;
                                         previous = next;
                                     }
                                 }},
                      ChoiceCase{"NoImmediateRepeatOverOneRepeats", SequenceMode::RandomNoImmediateRepeat, 1,
                                 [](AudioClipsGroup& g, const std::vector<const AudioClip*>& clips) {
                                     for (int i = 0; i < 5; ++i) EXPECT_EQ(g.GetNextClip(), clips[0]);
                                     // With one clip there is nothing to choose, so the index
                                     // keeps its unset value of -1. Avoiding a repeat would be
                                     // impossible here.
                                     EXPECT_EQ(g._nextClipToPlay, -1) << "one clip leaves the indices alone";
                                 }},
                      ChoiceCase{"SequentialOverThreeCycles", SequenceMode::Sequential, 3,
                                 [](AudioClipsGroup& g, const std::vector<const AudioClip*>& clips) {
                                     std::vector<int> order;
                                     for (int i = 0; i < 7; ++i)
                                         order.push_back(IndexOf(clips, g.GetNextClip()));
                                     // Seven picks over three clips pass the wrap twice, after the
                                     // third and after the sixth.
                                     EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
                                 }},
                      ChoiceCase{"RandomReachesEveryClip", SequenceMode::Random, 3,
                                 [](AudioClipsGroup& g, const std::vector<const AudioClip*>& clips) {
                                     std::set<int> seen;
                                     // The chance that 200 even picks miss one given clip is
                                     // (2/3)^200, about 6e-36, so this does not fail by bad luck.
                                     for (int i = 0; i < 200; ++i)
                                         seen.insert(IndexOf(clips, g.GetNextClip()));
                                     EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
                                     // After a pick both indices name the clip just handed out.
                                     EXPECT_EQ(g._lastClipPlayed, g._nextClipToPlay);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// GetClips is not a plain getter: a call moves the groups on by one clip. Calling it twice for one
// play would skip a clip in a sequential group.
TEST_F(AudioManagerTest, GetClipsAdvancesEveryGroup) {
    const AudioClip* a0 = Clip(0.1f);
    const AudioClip* a1 = Clip(0.1f);
    const AudioClip* b0 = Clip(0.1f);
    const AudioClip* b1 = Clip(0.1f);
    AudioCueSO* cue = Cue(false, {{a0, a1}, {b0, b1}}, SequenceMode::Sequential);
    EXPECT_EQ(cue->GetClips(), (std::vector<const AudioClip*>{a0, b0}));
    EXPECT_EQ(cue->GetClips(), (std::vector<const AudioClip*>{a1, b1}));
}

class MusicTest : public test::AudioFixture {
protected:
    // Names the emitter of the current track. A new track replaces it, so a test that follows the
    // old one must fetch the pointer before the change.
    SoundEmitter* Music() { return manager->_musicSoundEmitter.get(); }
};

TEST_F(MusicTest, TheTrackFadesInFromItsStartAndTheSameRequestChangesNothing) {
    AudioCueSO* home = Cue(true, {{Clip(20)}});
    // Music requests return the invalid key even when the track starts, so the result says nothing
    // about success. The position passed in is ignored as well.
    EXPECT_EQ(music->RaisePlayEvent(home, musicConfig, Vector3(5, 5, 5)), AudioCueKey::Invalid);
    SoundEmitter* emitter = Music();
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->transform().position(), Vector3(0)) << "music plays at the origin";
    // 30 frames are 0.5 s, the middle of the one-second fade, so the volume lies strictly between
    // its ends.
    RunFrames(30);
    EXPECT_GT(emitter->_audioSource->volume, 0.0f);
    EXPECT_LT(emitter->_audioSource->volume, 1.0f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(emitter->_audioSource->volume, 1.0f) << "faded in over one second";
    float position = emitter->_audioSource->time();

    music->RaisePlayEvent(home, musicConfig, Vector3(0));
    EXPECT_EQ(Music(), emitter);
    // No frame ran since the position was read, so a restart or a seek would show as a difference.
    EXPECT_FLOAT_EQ(emitter->_audioSource->time(), position) << "the position is kept";
    EXPECT_FLOAT_EQ(emitter->_audioSource->volume, 1.0f) << "no new fade";
}

TEST_F(MusicTest, ANewTrackTakesOverAtThePlayingPositionWhileTheOldOneFadesOut) {
    AudioCueSO* first = Cue(true, {{Clip(20)}});
    AudioCueSO* second = Cue(true, {{Clip(20)}});
    manager->PlayMusicTrack(first, musicConfig, Vector3(0));
    SoundEmitter* old = Music();
    // Three seconds in, the position is far enough from zero to tell a takeover from a fresh
    // start.
    RunFrames(180);
    float position = old->_audioSource->time();
    manager->PlayMusicTrack(second, musicConfig, Vector3(0));
    SoundEmitter* current = Music();
    ASSERT_NE(current, old);
    EXPECT_NEAR(current->_audioSource->time(), position, 1e-4f);
    EXPECT_EQ(current->GetClip(), second->_audioClipGroups[0].audioClips[0]);
    // 60 of the fade's 120 frames have run: the old emitter is still out of the pool but quieter.
    RunFrames(60);
    EXPECT_TRUE(old->gameObject().activeSelf());
    EXPECT_LT(old->_audioSource->volume, 1.0f);
    // 61 more make 121 frames, one past the two-second fade, so the old emitter has gone back.
    RunFrames(61);
    EXPECT_FALSE(old->gameObject().activeSelf()) << "back in the pool after its two-second fade";
    EXPECT_TRUE(current->IsPlaying());
    EXPECT_EQ(EmittersInUse(), 1);
}

// A stopped music emitter stays with the manager and out of the pool, and the next request plays
// on it again.
TEST_F(MusicTest, StopIsImmediateAndTheNextRequestReusesTheEmitterFromTheStart) {
    AudioCueSO* home = Cue(true, {{Clip(20)}});
    manager->PlayMusicTrack(home, musicConfig, Vector3(0));
    SoundEmitter* emitter = Music();
    RunFrames(120);
    // The music channel's stop needs no valid key, because it acts on the one current track.
    EXPECT_TRUE(music->RaiseStopEvent(AudioCueKey::Invalid));
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_FALSE(music->RaiseStopEvent(AudioCueKey::Invalid)) << "nothing left to stop";
    RunFrames(10);
    manager->PlayMusicTrack(home, musicConfig, Vector3(0));
    EXPECT_EQ(Music(), emitter);
    EXPECT_TRUE(emitter->IsPlaying());
    // The track was stopped about two seconds in, so zero shows that a stopped track does not hand
    // its position on as a playing one does.
    EXPECT_FLOAT_EQ(emitter->_audioSource->time(), 0.0f);
    EXPECT_EQ(EmittersInUse(), 1);
}

TEST_F(MusicTest, PauseAndResumeKeepThePosition) {
    manager->PlayMusicTrack(Cue(true, {{Clip(20)}}), musicConfig, Vector3(0));
    RunFrames(60);
    EXPECT_TRUE(music->RaisePauseEvent(AudioCueKey::Invalid));
    float held = Music()->_audioSource->time();
    // A full second passes while paused, so a source that kept running would be off by 1.0.
    RunFrames(60);
    EXPECT_FLOAT_EQ(Music()->_audioSource->time(), held);
    EXPECT_TRUE(music->RaiseResumeEvent(AudioCueKey::Invalid));
    RunFrames(60);
    EXPECT_NEAR(Music()->_audioSource->time(), held + 1.0f, 1e-3f);
}

struct SwitchCase {
    const char* name;
    bool musicChannel;
    float fieldVolume;  ///< _musicVolume or _sfxVolume
    bool on;
    float db;
};
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class VolumeSwitch : public test::AudioFixture, public ::testing::WithParamInterface<SwitchCase> {};

// The opposite state is raised first, so the wanted one is a real change. It also shows that
// switching off leaves the volume field alone: the field still sets the level when the switch
// comes back on.
TEST_P(VolumeSwitch, TheSwitchChannelSetsTheGroupInDecibels) {
    const SwitchCase& c = GetParam();
    (c.musicChannel ? manager->_musicVolume : manager->_sfxVolume) = c.fieldVolume;
    (c.musicChannel ? musicSwitch : soundSwitch)->RaiseEvent(!c.on);
    (c.musicChannel ? musicSwitch : soundSwitch)->RaiseEvent(c.on);
    const char* parameter = c.musicChannel ? "MusicVolume" : "SFXVolume";
    EXPECT_FLOAT_EQ(MixerDb(parameter), c.db);
    // Reading back undoes the decibel mapping, so a group that is off reads 0 whatever its field
    // holds.
    EXPECT_FLOAT_EQ(manager->GetGroupVolume(parameter), c.on ? c.fieldVolume : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, VolumeSwitch,
                         ::testing::Values(SwitchCase{"MusicOff", true, 1, false, -80},
                                           SwitchCase{"MusicOnAgain", true, 1, true, 0},
                                           SwitchCase{"MusicOnAtHalf", true, 0.5f, true, -40},
                                           SwitchCase{"SoundOff", false, 1, false, -80},
                                           SwitchCase{"SoundOnAtAQuarter", false, 0.25f, true, -60}),
                         [](const auto& info) { return std::string(info.param.name); });

// Muting acts on the mixer group and not on playback, so a looping cue started while muted can be
// heard later.
TEST_F(AudioManagerTest, AMutedGroupStillPlaysItsCuesSilently) {
    soundSwitch->RaiseEvent(false);
    AudioCueKey key = sfx->RaisePlayEvent(Cue(true, {{Clip(1)}}), config, Vector3(0));
    SoundEmitter* emitter = Only(key);
    ASSERT_TRUE(emitter);
    RunFrames(1);
    EXPECT_TRUE(emitter->IsPlaying());
    // As a plain amplitude -80 dB would be 0.0001, so a gain of zero shows that the bottom of the
    // range counts as silence.
    EXPECT_FLOAT_EQ(emitter->_audioSource->output().gain, 0.0f);
    soundSwitch->RaiseEvent(true);
    // No frame runs between the event and this read, so the gain follows the mixer without waiting
    // for an update.
    EXPECT_FLOAT_EQ(emitter->_audioSource->output().gain, 1.0f) << "audible again at once";
}

TEST_F(AudioManagerTest, AMissingMixerParameterIsAnErrorAndReadsAsZero) {
    manager->SetGroupVolume("Nope", 0.5f);
    EXPECT_EQ(manager->GetGroupVolume("Nope"), 0.0f);
    // Two errors, one from the set and one from the get: neither fails quietly.
    EXPECT_EQ(log->Count(LogLevel::Error, "The AudioMixer parameter was not found"), 2);
    // (0.25 - 1) * 80 = -60, and the line below goes back with -60 / 80 + 1 = 0.25.
    EXPECT_FLOAT_EQ(AudioManager::NormalizedToMixerValue(0.25f), -60.0f);
    EXPECT_FLOAT_EQ(AudioManager::MixerValueToNormalized(-60.0f), 0.25f);
}

struct UnheardCase {
    const char* name;
    const char* kind;
    std::function<bool(AudioCueEventChannelSO&)> raise;  ///< true when the result was the empty one
};
void PrintTo(const UnheardCase& c, std::ostream* os) {
    *os << c.name;
}

// Built on the plain engine fixture, which has no AudioManager here that could listen to a
// channel.
class Unheard : public test::EngineFixture, public ::testing::WithParamInterface<UnheardCase> {};

TEST_P(Unheard, ARequestNobodyHandlesWarnsAndYieldsNothing) {
    // A fresh channel has no handlers, so the request ends in the channel's own warning and an
    // empty result.
    AudioCueEventChannelSO channel;
    EXPECT_TRUE(GetParam().raise(channel));
    std::string text =
        std::string("An AudioCue ") + GetParam().kind +
        " event was requested, but nobody picked it up. Check why there is no AudioManager already "
        "loaded, and make sure it's listening on this AudioCue Event channel.";
    EXPECT_EQ(log->Count(LogLevel::Warning, text), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Unheard,
    ::testing::Values(
        UnheardCase{"Play", "play",
                    [](AudioCueEventChannelSO& c) {
                        // The null cue and configuration do no harm here, as no handler receives
                        // them.
                        return c.RaisePlayEvent(nullptr, nullptr) == AudioCueKey::Invalid;
                    }},
        UnheardCase{"Stop", "stop", [](AudioCueEventChannelSO& c) { return !c.RaiseStopEvent({}); }},
        UnheardCase{"Finish", "finish", [](AudioCueEventChannelSO& c) { return !c.RaiseFinishEvent({}); }},
        UnheardCase{"Pause", "pause", [](AudioCueEventChannelSO& c) { return !c.RaisePauseEvent({}); }},
        UnheardCase{"Resume", "resume", [](AudioCueEventChannelSO& c) { return !c.RaiseResumeEvent({}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Music can be played, stopped, paused and resumed through its channel, but a finish request falls
// through to the same warning as on a channel without handlers.
TEST_F(MusicTest, TheMusicChannelHasNoFinishListener) {
    EXPECT_FALSE(music->RaiseFinishEvent(AudioCueKey::Invalid));
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning, "An AudioCue finish event was requested, but nobody picked it up."));
}

}  // namespace
}  // namespace rd
