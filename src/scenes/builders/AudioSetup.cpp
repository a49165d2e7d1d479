// The audio assets and players made from sounds.json and audio_configs.json: the mixer, the
// configurations and cues, the emitter pool and AudioManager (persistent managers scene), the
// SoundManager table, and the lobby's MusicPlayer (gameplay scene).
#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"
#include "audio/AudioManager.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundEmitter.h"
#include "audio/SoundManager.h"
#include "base/BoolEventChannelSO.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "pooling/SoundEmitterPoolSO.h"
#include "scenes/builders/SceneBuilders.h"

namespace rd::SceneBuilders {
namespace {

// Sets up two groups, Music and SFX, and exposes a volume for each and for the master. The exposed
// names are the keys for SetFloat, so renaming one means changing its users too; BuildAudio sets
// MasterVolume this way.
AudioMixer* MakeMixer() {
    auto* mixer = Assets::Get<AudioMixer>(kAudioMixer);
    AudioMixerGroup& music = mixer->AddGroup("Music");
    AudioMixerGroup& sfx = mixer->AddGroup("SFX");
    mixer->ExposeVolume("MasterVolume", mixer->master());
    mixer->ExposeVolume("MusicVolume", music);
    mixer->ExposeVolume("SFXVolume", sfx);
    return mixer;
}

// Copies one configuration from the data into its asset. The mixer must already have its groups,
// because the output is looked up there by name; an empty output means no group.
void FillConfig(AudioConfigurationSO& c, const AudioConfigData& d, AudioMixer& mixer) {
    c.OutputAudioMixerGroup = d.output.empty() ? nullptr : mixer.FindGroup(d.output);
    c._priorityLevel = d.priority;
    c.Mute = d.mute;
    c.Volume = d.volume;
    c.Pitch = d.pitch;
    c.PanStereo = d.panStereo;
    c.ReverbZoneMix = d.reverbZoneMix;
    c.SpatialBlend = d.spatialBlend;
    // The number is cast as it is, so the data has to use the enum's own values.
    c.RolloffMode = AudioRolloffMode(d.rolloffMode);
    c.MinDistance = d.minDistance;
    c.MaxDistance = d.maxDistance;
    c.Spread = d.spread;
    c.DopplerLevel = d.dopplerLevel;
    c.BypassEffects = d.bypassEffects;
    c.BypassListenerEffects = d.bypassListenerEffects;
    c.BypassReverbZones = d.bypassReverbZones;
    c.IgnoreListenerVolume = d.ignoreListenerVolume;
    c.IgnoreListenerPause = d.ignoreListenerPause;
}

// Rebuilds a cue's clip groups from file names under the data folder's audio directory.
void FillCue(AudioCueSO& cue, const AudioCueData& d, const std::string& folder) {
    cue.looping = d.looping;
    // Cue assets are fetched by name and may have been filled before; without clearing, a second
    // build would append the groups again.
    cue._audioClipGroups.clear();
    for (const AudioClipsGroupData& g : d.groups) {
        AudioClipsGroup group;
        group.sequenceMode = g.sequenceMode;
        for (const std::string& file : g.clips)
            if (const AudioClip* clip = AudioClip::Load(folder + "/audio/" + file)) {
                // A clip that does not load is left out while its group is still added, so a group
                // can end up with fewer clips than the data lists, or none.
                group.audioClips.push_back(clip);
                AudioModule::I().Prepare(*clip);
            }
        cue._audioClipGroups.push_back(std::move(group));
    }
}

// A prefab here is a name and a function that makes a fresh object under the given parent. The
// AudioSource goes on first, so it is already there when SoundEmitter is attached.
Prefab EmitterPrefab() {
    return Prefab{"SoundEmitter", [](Transform* parent) {
                      GameObject* go = GameObject::Create("SoundEmitter", parent);
                      go->AddComponent<AudioSource>();
                      go->AddComponent<SoundEmitter>();
                      return go;
                  }};
}

}  // namespace

// The order matters: mixer groups before configurations, configurations and cues before the
// objects that use them. Later lookups by the same names rely on the assets filled here.
void BuildAudio(const GameData& data) {
    const AudioData& audio = data.audio;
    AudioMixer* mixer = MakeMixer();
    for (const AudioConfigData& c : audio.configs)
        FillConfig(*Assets::Get<AudioConfigurationSO>(c.name), c, *mixer);
    for (const AudioCueData& c : audio.cues) FillCue(*Assets::Get<AudioCueSO>(c.name), c, data.folder);

    auto* factory = Assets::Get<SoundEmitterFactorySO>("SoundEmitterFactory");
    // The prefab is set before the factory goes to the pool, so the pool never receives a factory
    // with nothing to make.
    factory->_prefab = EmitterPrefab();
    auto* pool = Assets::Get<SoundEmitterPoolSO>("SoundEmitterPool");
    pool->SetFactory(factory);
    // A pool whose root went with an earlier engine holds members that are gone: it starts over.
    if (pool->HasBeenPrewarmed() && !pool->_poolRoot) pool->OnDisable();

    GameObject* managerGo = GameObject::Create("AudioManager");
    auto* manager = managerGo->AddComponent<AudioManager>();
    manager->_pool = pool;
    // The channels are found by shared names, so a sender needs no pointer to the manager.
    // BuildMusicPlayer fetches the same music channel for the lobby's player.
    manager->_SFXEventChannel = Assets::Get<AudioCueEventChannelSO>(kSFXEventChannel);
    manager->_musicEventChannel = Assets::Get<AudioCueEventChannelSO>(kMusicEventChannel);
    manager->_soundSettingEventChannel = Assets::Get<BoolEventChannelSO>(kSoundChannel);
    manager->_musicSettingEventChannel = Assets::Get<BoolEventChannelSO>(kMusicChannel);
    manager->audioMixer = mixer;
    // These fields hold the starting levels from the data; the master level is also written to the
    // mixer below, after conversion to the mixer's scale.
    manager->_masterVolume = audio.masterVolume;
    manager->_musicVolume = audio.musicVolume;
    manager->_sfxVolume = audio.sfxVolume;
    // Nothing else sets the master volume while the game runs.
    mixer->SetFloat("MasterVolume", AudioManager::NormalizedToMixerValue(audio.masterVolume));

    GameObject* soundGo = GameObject::Create("SoundManager");
    // Keeps the source from playing by itself when the scene starts.
    soundGo->AddComponent<AudioSource>()->playOnAwake = false;
    auto* sounds = soundGo->AddComponent<SoundManager>();
    sounds->m_IsNeedDestroy = true;
    // Taken from the manager, so SoundManager sends on the very channel AudioManager was given.
    sounds->_playSFXOn = manager->_SFXEventChannel;
    sounds->_audioConfig = Assets::Get<AudioConfigurationSO>(audio.config2D);
    sounds->_audioConfig_3D = Assets::Get<AudioConfigurationSO>(audio.config3D);
    // Runs after the configuration loop, so the source gets the values from the data and not the
    // asset's defaults.
    sounds->_audioConfig->ApplyTo(*soundGo->GetComponent<AudioSource>());
    // Links each sound type to its cue asset, so game code can ask for a sound by type and the
    // data decides which clips play.
    for (const auto& [type, cue] : audio.sounds) sounds->_mapper.Set(type, Assets::Get<AudioCueSO>(cue));
}

// Looks up the channel, cue and configuration by name and fills none of them, so it depends on
// BuildAudio having run first with the same data. The home cue and its configuration are chosen in
// the data.
void BuildMusicPlayer(const GameData& data) {
    GameObject* go = GameObject::Create("MusicPlayer");
    auto* music = go->AddComponent<MusicPlayer>();
    music->_playMusicOn = Assets::Get<AudioCueEventChannelSO>(kMusicEventChannel);
    music->_audioCueHome = Assets::Get<AudioCueSO>(data.audio.homeMusic);
    music->_audioConfig = Assets::Get<AudioConfigurationSO>(data.audio.musicConfig);
}

}  // namespace rd::SceneBuilders
