/*
 * Builds a small working audio system for each test: a mixer with a music and an effects group, a
 * pool that makes sound emitters, and a manager that listens to the event channels. SetUp prepares
 * the assets first, because the manager is handed them while its object is being built. Tests then
 * make clips and cues with the helpers, play them through the channels or components, and read the
 * result from the emitters below the manager and from the mixer's volumes.
 */
#include "AudioFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace rd::test {

void AudioFixture::SetUp() {
    EngineFixture::SetUp();
    mixer = Assets::Get<AudioMixer>("Mixer");
    AudioMixerGroup& musicGroup = mixer->AddGroup("Music");
    AudioMixerGroup& sfxGroup = mixer->AddGroup("SFX");
    mixer->ExposeVolume("MasterVolume", mixer->master());
    mixer->ExposeVolume("MusicVolume", musicGroup);
    mixer->ExposeVolume("SFXVolume", sfxGroup);

    auto* factory = Assets::Get<SoundEmitterFactorySO>("Factory");
    // The prefab is a function that builds a new emitter under the parent it is given. It captures
    // nothing, so it can be called long after SetUp has returned.
    factory->_prefab = Prefab{"SoundEmitter", [](Transform* parent) {
                                  GameObject* go = GameObject::Create("SoundEmitter", parent);
                                  go->AddComponent<AudioSource>();
                                  go->AddComponent<SoundEmitter>();
                                  return go;
                              }};
    pool = Assets::Get<SoundEmitterPoolSO>("Pool");
    pool->SetFactory(factory);
    sfx = Assets::Get<AudioCueEventChannelSO>("SFX");
    music = Assets::Get<AudioCueEventChannelSO>("Music");
    soundSwitch = Assets::Get<BoolEventChannelSO>("SoundSwitch");
    musicSwitch = Assets::Get<BoolEventChannelSO>("MusicSwitch");
    config = Assets::Get<AudioConfigurationSO>("2D");
    config->SpatialBlend = 0;
    config->OutputAudioMixerGroup = &sfxGroup;
    musicConfig = Assets::Get<AudioConfigurationSO>("MusicConfig");
    musicConfig->SpatialBlend = 0;
    musicConfig->OutputAudioMixerGroup = &musicGroup;

    engine->BeginBuild();
    GameObject* go = GameObject::Create("AudioManager");
    manager = go->AddComponent<AudioManager>();
    manager->_pool = pool;
    manager->_SFXEventChannel = sfx;
    manager->_musicEventChannel = music;
    manager->_soundSettingEventChannel = soundSwitch;
    manager->_musicSettingEventChannel = musicSwitch;
    manager->audioMixer = mixer;
    engine->EndBuild();
    // One frame passes, so the manager has been through an update before the test body begins.
    RunFrames(1);
}

// Makes a mono clip of a repeating ramp: 50 samples from 0 to 4900, well inside 16 bits. Clip(1)
// has 22050 samples, so the ramp repeats 441 times. The fixture owns the clip, and the returned
// pointer stays valid as the list grows, because the list holds pointers and not the clips
// themselves.
const AudioClip* AudioFixture::Clip(float seconds) {
    const int rate = 22050;
    std::vector<int16_t> samples(size_t(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i % 50) * 100);
    m_clips.push_back(
        std::make_unique<AudioClip>("clip" + std::to_string(m_clips.size()), std::move(samples), 1, rate));
    return m_clips.back().get();
}

AudioCueSO* AudioFixture::Cue(bool looping, std::vector<std::vector<const AudioClip*>> groups,
                              SequenceMode mode) {
    // The counter gives each cue its own asset name, so a test can use several cues side by side.
    auto* cue = Assets::Get<AudioCueSO>("Cue" + std::to_string(m_cues++));
    cue->looping = looping;
    for (auto& clips : groups) {
        AudioClipsGroup g;
        g.sequenceMode = mode;
        g.audioClips = std::move(clips);
        cue->_audioClipGroups.push_back(std::move(g));
    }
    return cue;
}

// Counts the active objects two levels below the manager. Emitters that rest in the pool are
// inactive and add 0.
int AudioFixture::EmittersInUse() const {
    int inUse = 0;
    for (Transform* t : manager->transform().children())
        for (Transform* member : t->children()) inUse += member->gameObject().activeSelf();
    return inUse;
}

float AudioFixture::MixerDb(const char* parameter) const {
    // The odd start value would show up in a failed comparison if GetFloat did not write a volume.
    float db = 123;
    mixer->GetFloat(parameter, db);
    return db;
}

}  // namespace rd::test
