#pragma once
// One builder per scene; each makes the scene's objects from the checked game data. The scene
// manager runs them inside a build scope, so components wake once every field is set.
#include "platform/core/Scene.h"
#include "scenes/GameData.h"

namespace rd::SceneBuilders {

// Shared assets, found by these names in the asset registry.
constexpr const char* kLoadGamePlayChannel = "LoadGamePlayChannel";
constexpr const char* kReloadGameChannel = "ReloadGameChannel";
constexpr const char* kGameEndChannel = "GameEndChannel";
constexpr const char* kToggleLoadingScreenChannel = "ToggleLoadingScreenChannel";
constexpr const char* kFadeChannel = "FadeChannel";
constexpr const char* kSaveSystem = "SaveSystem";
constexpr const char* kMusicChannel = "MusicChannel";        ///< the music switch; the audio player listens
constexpr const char* kSoundChannel = "SoundChannel";        ///< the sound switch; the audio player listens
constexpr const char* kSFXEventChannel = "SFXEventChannel";  ///< sound-effect play/stop requests
constexpr const char* kMusicEventChannel = "MusicEventChannel";  ///< music play/stop requests
constexpr const char* kAudioMixer = "AudioMixer";

void BuildInitialization(Scene& scene, const GameData& data);
void BuildPersistentManagers(Scene& scene, const GameData& data);
void BuildGameplay(Scene& scene, const GameData& data);
void BuildLevel(Scene& scene, const LevelSceneData& level);
/// The mixer, cues, configurations, emitter pool, AudioManager and SoundManager.
void BuildAudio(const GameData& data);
/// The lobby's music player.
void BuildMusicPlayer(const GameData& data);

}  // namespace rd::SceneBuilders
