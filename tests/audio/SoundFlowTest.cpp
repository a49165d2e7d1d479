// The game's sounds in the real scenes: the lobby music, the switches and the TypeSound table.
#include <gtest/gtest.h>

#include <ostream>

#include "audio/AudioManager.h"
#include "audio/PlaySoundFX.h"
#include "audio/SoundEmitter.h"
#include "audio/SoundManager.h"
#include "base/BoolEventChannelSO.h"
#include "base/EnumText.h"
#include "core/GameMaster.h"
#include "persistence/DataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "scenes/builders/SceneBuilders.h"
#include "support/GameFixture.h"
#include "ui/PanelSetting.h"
#include "ui/ToogleBase.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

// Runs on the game's own scenes, so the audio objects exist once StartUp has loaded them.
class SoundFlowTest : public test::GameFixture {
protected:
    // Dereferences the search result unchecked, so it must be called after StartUp.
    AudioManager& Audio() { return *FindObjectOfType<AudioManager>(); }
    // Null until a first track has been requested. Fetch it again after a reload to see whether
    // the emitter changed.
    AudioSource* MusicSource() {
        SoundEmitter* e = Audio()._musicSoundEmitter.get();
        return e ? e->_audioSource.get() : nullptr;
    }
};

TEST_F(SoundFlowTest, TheLobbyPlaysTheHomeMusicAndPlayStopsItAtOnce) {
    StartUp();
    // 1.5 seconds, enough for the music to fade in past half its gain.
    RunFrames(90);
    AudioSource* music = MusicSource();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->output().gain, 0.5f) << "faded in and audible";
    GameMaster::I()->StartGame();
    // Read straight after StartGame with no frame in between, so the stop has to happen inside
    // that call.
    EXPECT_FALSE(music->isPlaying()) << "no fade out when play starts";
    // Another second shows that nothing starts the music again during play.
    RunFrames(60);
    EXPECT_FALSE(music->isPlaying());

    GameMaster::I()->ReloadGame(0);
    ASSERT_TRUE(RunUntilReady());
    RunFrames(1);
    // The same source as before the reload, so neither the emitter nor its source was replaced
    // along with the scene.
    ASSERT_EQ(MusicSource(), music) << "the stopped emitter is reused";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->time(), 0.1f) << "from the start again";
}

TEST_F(SoundFlowTest, WithTheMusicSwitchOffTheMusicPlaysSilentlyUntilItIsSwitchedOn) {
    // The save must be written before StartUp, which applies the stored switch to the mixer.
    WriteSave(R"({"IsMusic":false})");
    StartUp();
    RunFrames(90);
    AudioSource* music = MusicSource();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->output().gain, 0.0f);
    // Raises the channel directly, without the settings panel. The music has been playing all
    // along, so it is audible at once without a new start or fade.
    Assets::Get<BoolEventChannelSO>(SceneBuilders::kMusicChannel)->RaiseEvent(true);
    EXPECT_GT(music->output().gain, 0.5f);
}

// Two ways of silencing meet here. Cues start normally and are muted by the mixer group, while
// sources outside the manager look at the saved switch and do not start at all.
TEST_F(SoundFlowTest, WithTheSoundSwitchOffEffectsStartSilentlyAndOwnSourcesStayQuiet) {
    WriteSave(R"({"IsSound":false})");
    StartUp();
    SoundManager& sounds = *SoundManager::I();
    AudioCueKey key = sounds.PlaySFX(TypeSound::SFX_Wind);
    // A muted effect still gets a valid key, so the caller can stop it as usual.
    ASSERT_NE(key, AudioCueKey::Invalid);
    RunFrames(1);
    auto* emitters = Audio()._soundEmitterVault.Get(key);
    ASSERT_TRUE(emitters && !emitters->empty());
    AudioSource* wind = (*emitters)[0]->_audioSource.get();
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_EQ(wind->output().gain, 0.0f) << "the effects group is at -80 dB";

    sounds.PlayOnShootSFX(TypeSound::SFX_Click);
    EXPECT_FALSE(sounds._audioSource->isPlaying());

    GameObject* go = GameObject::Create("Fx");
    auto* source = go->AddComponent<AudioSource>();
    // With playOnAwake off, PlaySoundFX is the one thing that can start this source.
    source->playOnAwake = false;
    source->clip = wind->clip;
    // The 0.2 s delay is 12 frames, so the 30 frames below would have shown a start.
    go->AddComponent<PlaySoundFX>()->_delayTime = 0.2f;
    RunFrames(30);
    EXPECT_FALSE(source->isPlaying());

    // Changes the saved flag without raising the channel. The mixer group stays at -80 dB, yet the
    // source now plays, so its gate is the flag.
    DataManager::I()->SaveData().IsSound = true;
    sounds.PlayOnShootSFX(TypeSound::SFX_Click);
    EXPECT_TRUE(sounds._audioSource->isPlaying());
    // Switching the object off and on makes PlaySoundFX begin its delay again, this time with the
    // flag set.
    go->SetActive(false);
    go->SetActive(true);
    RunFrames(30);
    // Read about 0.3 s after the delayed start, so the borrowed clip must last at least that long.
    EXPECT_TRUE(source->isPlaying());
}

class SwitchToMixer : public SoundFlowTest, public ::testing::WithParamInterface<TypeToogle> {};

// Goes the whole way from a tap on the panel through the switch channel to the mixer, and back.
TEST_P(SwitchToMixer, TappingTheSwitchTakesItsGroupToSilenceAndBack) {
    StartUp();
    // The panel has to be open, because the search below accepts active and enabled toggles alone.
    UIManager::I()->Show<PanelSetting>();
    RunFrames(30);
    const char* parameter = GetParam() == TypeToogle::TooggleMusic ? "MusicVolume" : "SFXVolume";
    ToogleBase* toggle = nullptr;
    // The search includes inactive children and then filters by type and state. If several toggles
    // matched, the last one found would be used.
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->roots())
            for (ToogleBase* t : root->GetComponentsInChildren<ToogleBase>(true))
                if (t->_type == GetParam() && t->isActiveAndEnabled()) toggle = t;
    ASSERT_TRUE(toggle);
    EXPECT_FLOAT_EQ(Audio().GetGroupVolume(parameter), 1.0f);
    toggle->ClickMe();
    EXPECT_FLOAT_EQ(Audio().GetGroupVolume(parameter), 0.0f) << "-80 dB";
    toggle->ClickMe();
    EXPECT_FLOAT_EQ(Audio().GetGroupVolume(parameter), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchToMixer,
                         ::testing::Values(TypeToogle::TooggleMusic, TypeToogle::ToogleSound),
                         [](const auto& info) {
                             return std::string(info.param == TypeToogle::TooggleMusic ? "Music" : "Sound");
                         });

// Checks the whole chain for a sound: its table entry, a cue with groups, and clips that have a
// length.
class EverySound : public test::GameFixture, public ::testing::WithParamInterface<TypeSound> {};

TEST_P(EverySound, IsMappedToACueThatPlays) {
    StartUp();
    AudioCueKey key = SoundManager::I()->PlaySFX(GetParam());
    ASSERT_NE(key, AudioCueKey::Invalid);
    auto* entry = FindObjectOfType<AudioManager>()->_soundEmitterVault.Get(key);
    ASSERT_TRUE(entry && !entry->empty());
    // A copy: the stop removes the entry.
    std::vector<Ref<SoundEmitter>> emitters = *entry;
    for (const Ref<SoundEmitter>& e : emitters) {
        EXPECT_TRUE(e->IsPlaying());
        // An empty clip could still count as playing, so the length is checked separately.
        EXPECT_GT(e->GetClip()->length(), 0.0f);
    }
    SoundManager::I()->StopSFX(key);
    // An emitter passes if its reference has become empty or if it is still there but silent.
    for (const Ref<SoundEmitter>& e : emitters) EXPECT_FALSE(e && e->IsPlaying());
}

// The list is kept by hand, so a new TypeSound value is not tested until it is added here.
INSTANTIATE_TEST_SUITE_P(Types, EverySound,
                         ::testing::Values(TypeSound::SFX_Click, TypeSound::SFX_Break_Bone_HandLeg,
                                           TypeSound::SFX_Break_Bone_Other,
                                           TypeSound::SFX_CheckPoint_Bonus_Level, TypeSound::SFX_Construction,
                                           TypeSound::SFX_Foot_Step, TypeSound::SFX_LeadberBoard,
                                           TypeSound::SFX_LuckySpin, TypeSound::SFX_RewardLuckySpin,
                                           TypeSound::SFX_Screaming_Man, TypeSound::SFX_Screaming_Women,
                                           TypeSound::SFX_VideoReward, TypeSound::SFX_Win,
                                           TypeSound::SFX_Win_2, TypeSound::SFX_Wind,
                                           TypeSound::SFX_Break_Bone_Man, TypeSound::SFX_Break_Bone_Woman,
                                           TypeSound::SFX_Claim_DailyReward, TypeSound::SFX_PurchaseInShop),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace rd
