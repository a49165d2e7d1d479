#pragma once
// One builder per scene; each makes the scene's objects from the checked game data. The scene
// manager runs them inside a build scope, so components wake once every field is set.
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "scenes/GameData.h"

namespace rd {
class GameObject;
class Transform;
}  // namespace rd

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
/// Shares the data: panels laid out at their first use read it then.
void BuildGameplay(Scene& scene, std::shared_ptr<const GameData> shared);
void BuildLevel(Scene& scene, const LevelSceneData& level);
/// A level's look alone under `parent`, for the replay viewer's stage: every drawn piece, the
/// doors with their labels, the mattress, the sun, sky and fog, and no collider, trigger or game
/// behaviour. The moving props, in level-file order (the order the view track keeps), are
/// returned in `props`.
GameObject* BuildLevelLook(const LevelSceneData& level, Transform* parent, std::vector<Transform*>& props);
/// The mixer, cues, configurations, emitter pool, AudioManager and SoundManager.
void BuildAudio(const GameData& data);
/// The lobby's music player.
void BuildMusicPlayer(const GameData& data);

}  // namespace rd::SceneBuilders
