// The components that play cues from scene objects.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/AudioConfigApplier.h"
#include "audio/AudioCue.h"
#include "audio/AudioCueOnTriggerEnter.h"
#include "audio/PlaySFXAtPlayGame.h"
#include "base/EventManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace rd {
namespace {

class AudioComponentsTest : public test::AudioFixture {
protected:
    // Makes a speaker at (3, 0, 4) with a clip of one second. Its fields are filled before
    // EndBuild, so the component is fully wired when the build ends. The cue loops unless told
    // otherwise.
    AudioCue* MakeCue(bool playOnStart, bool looping = true) {
        engine->BeginBuild();
        GameObject* go = GameObject::Create("Speaker");
        go->transform().SetPosition({3, 0, 4});
        auto* cue = go->AddComponent<AudioCue>();
        cue->_audioCue = Cue(looping, {{Clip(1)}});
        cue->_playOnStart = playOnStart;
        cue->_audioCueEventChannel = sfx;
        cue->_audioConfiguration = config;
        engine->EndBuild();
        return cue;
    }
    // Looks at the first emitter stored under the key. An unknown key, an empty list and a null
    // emitter all count as silence, so the tests can ask about any key, even an invalid one.
    bool Sounding(const AudioCueKey& key) {
        auto* emitters = manager->_soundEmitterVault.Get(key);
        return emitters && !emitters->empty() && (*emitters)[0] && (*emitters)[0]->IsPlaying();
    }
};

TEST_F(AudioComponentsTest, PlayOnStartWaitsOneSecondAndDisablingCancelsIt) {
    AudioCue* cue = MakeCue(true);
    // With a step of 1/60 s, 59 frames are about 0.98 s and two more make about 1.02 s, so the two
    // checks enclose the one-second wait.
    RunFrames(59);
    EXPECT_EQ(cue->controlKey, AudioCueKey::Invalid);
    RunFrames(2);
    EXPECT_TRUE(Sounding(cue->controlKey));
    EXPECT_EQ((*manager->_soundEmitterVault.Get(cue->controlKey))[0]->transform().position(),
              Vector3(3, 0, 4));

    AudioCue* cancelled = MakeCue(true);
    RunFrames(30);
    // Switched off and on again halfway through the wait. At the check 90 frames have passed since
    // the cue was made, well beyond its second, so enabling it again does not revive the cancelled
    // start.
    cancelled->SetEnabled(false);
    cancelled->SetEnabled(true);
    RunFrames(60);
    EXPECT_EQ(cancelled->controlKey, AudioCueKey::Invalid);
}

TEST_F(AudioComponentsTest, AFailedStopForgetsTheKeyAndASuccessfulOneKeepsIt) {
    AudioCue* cue = MakeCue(false);
    cue->PlayAudioCue();
    AudioCueKey key = cue->controlKey;
    ASSERT_TRUE(Sounding(key));
    // The first stop succeeds and silences the cue, but its key stays in the component. The second
    // stop uses that stale key, finds nothing and resets it to Invalid.
    cue->StopAudioCue();
    EXPECT_EQ(cue->controlKey, key);
    EXPECT_FALSE(Sounding(key));
    // The expected warning is declared just before the stop that logs it.
    ExpectLog(LogLevel::Warning, "Finishing an AudioCue was requested, but the AudioCue was not found.");
    cue->StopAudioCue();
    EXPECT_EQ(cue->controlKey, AudioCueKey::Invalid) << "the second stop found nothing";

    cue->PlayAudioCue();
    // Finishing lets the looping clip play to its end, so the key is still known at first. The 70
    // frames, about 1.17 s, outlast the one-second clip, and by the second call the key can no
    // longer be found.
    cue->FinishAudioCue();
    EXPECT_NE(cue->controlKey, AudioCueKey::Invalid);
    RunFrames(70);
    cue->FinishAudioCue();
    EXPECT_EQ(cue->controlKey, AudioCueKey::Invalid) << "the finished cue has played out";
}

TEST_F(AudioComponentsTest, ATriggerPlaysTheCueOnlyForTheTag) {
    AudioCue* cue = MakeCue(false, false);
    // The trigger is tested without physics: the test calls its handler directly with a collider.
    // The test sets no tag on the trigger, so "Player" is what it reacts to by default.
    auto* trigger = cue->gameObject().AddComponent<AudioCueOnTriggerEnter>();
    GameObject* stone = GameObject::Create("Stone");
    auto* stoneCollider = stone->AddComponent<BoxCollider>();
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    auto* playerCollider = player->AddComponent<BoxCollider>();

    trigger->OnTriggerEnter(*stoneCollider);
    // The key is still Invalid, so the stone did not start a sound at all, not even one that ended
    // at once.
    EXPECT_EQ(cue->controlKey, AudioCueKey::Invalid);
    trigger->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(Sounding(cue->controlKey));
}

TEST_F(AudioComponentsTest, APlayStartedSoundRunsUntilTheNextGameReady) {
    engine->BeginBuild();
    GameObject* go = GameObject::Create("Site");
    go->transform().SetPosition({0, 10, 0});
    auto* site = go->AddComponent<PlaySFXAtPlayGame>();
    site->_playMusicOn = sfx;
    site->_audioConfig = config;
    site->_audioCue = Cue(true, {{Clip(1)}});
    engine->EndBuild();

    EventManager::PlayGame();
    // Read with no frame in between: the sound starts inside the PlayGame call itself.
    AudioCueKey key = site->audioCueKey;
    ASSERT_TRUE(Sounding(key));
    EXPECT_EQ((*manager->_soundEmitterVault.Get(key))[0]->transform().position(), Vector3(0, 10, 0));
    // Two seconds are twice the clip's length, so only a looping sound is still heard.
    RunFrames(120);
    EXPECT_TRUE(Sounding(key));
    // The stop is immediate as well, and the emitter must go back to the pool, or the count below
    // would not be 0.
    EventManager::GameReady();
    EXPECT_FALSE(Sounding(key));
    EXPECT_EQ(EmittersInUse(), 0);
}

TEST_F(AudioComponentsTest, TheApplierAndApplyToCopyEverySetting) {
    // The numbers all differ, so two settings copied into each other's place would show, for
    // example the blend of 0.7 and the reverb mix of 0.3.
    config->OutputAudioMixerGroup = mixer->FindGroup("Music");
    config->Mute = true;
    config->BypassEffects = config->BypassListenerEffects = config->BypassReverbZones = true;
    config->_priorityLevel = PriorityLevel::Low;
    config->Volume = 0.4f;
    config->Pitch = 1.5f;
    config->PanStereo = -0.5f;
    config->SpatialBlend = 0.7f;
    config->ReverbZoneMix = 0.3f;
    config->DopplerLevel = 2;
    config->Spread = 90;
    config->RolloffMode = AudioRolloffMode::Linear;
    config->MinDistance = 3;
    config->MaxDistance = 30;
    config->IgnoreListenerVolume = config->IgnoreListenerPause = true;

    engine->BeginBuild();
    GameObject* go = GameObject::Create("Configured");
    auto* s = go->AddComponent<AudioSource>();
    go->AddComponent<AudioConfigApplier>()->config = config;
    engine->EndBuild();
    // The applier gets one frame to copy the settings to the source on its object.
    RunFrames(1);
    EXPECT_EQ(s->outputAudioMixerGroup, mixer->FindGroup("Music"));
    EXPECT_TRUE(s->mute && s->bypassEffects && s->bypassListenerEffects && s->bypassReverbZones);
    // The level is stored as a name and reaches the source as a number, where Low is 194. A
    // smaller number is more important: SetPriority below goes the other way and turns 0 into
    // Highest.
    EXPECT_EQ(s->priority, 194);
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_FLOAT_EQ(s->panStereo, -0.5f);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.7f);
    EXPECT_FLOAT_EQ(s->reverbZoneMix, 0.3f);
    EXPECT_FLOAT_EQ(s->dopplerLevel, 2);
    EXPECT_FLOAT_EQ(s->spread, 90);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(s->minDistance, 3);
    EXPECT_FLOAT_EQ(s->maxDistance, 30);
    EXPECT_TRUE(s->ignoreListenerVolume && s->ignoreListenerPause);
    config->SetPriority(0);
    EXPECT_EQ(config->_priorityLevel, PriorityLevel::Highest);
}

}  // namespace
}  // namespace rd
