#pragma once
// Loads the gameplay scene and the level scene the saved level selects, side by side, and
// reloads both between levels behind a black fade. Once both are in: the loading screen goes,
// OnGameReady is raised one end-of-frame later and the screen fades in.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneManager.h"

namespace rd {

class BoolEventChannelSO;
class FadeChannelSO;
class GameSceneSO;
class LoadEventChannelSO;
class VoidEventChannelSO;

class SceneLoader : public Behaviour {
public:
    GameSceneSO* _gameplayScene = nullptr;
    LoadEventChannelSO* _loadGamePlay = nullptr;
    VoidEventChannelSO* _reloadGame = nullptr;
    BoolEventChannelSO* _toggleLoadingScreen = nullptr;
    FadeChannelSO* _fadeRequestChannel = nullptr;
    AsyncOperationPtr _gameplayManagerLoadingOpHandle;
    AsyncOperationPtr _levelLoadingOpHandle;
    Scene* _gameplayManagerScene = nullptr;
    Scene* _levelScene = nullptr;
    static constexpr float _fadeDuration = 0.5f;  ///< seconds
    bool _isGamePlayLoaded = false;
    bool _isLoadLevel = false;

    void OnEnable() override;
    void OnDisable() override;

    void LoadGamePlay(GameSceneSO* locationToLoad, bool showLoadingScreen);
    void LoadLevel(const std::string& scene);
    void OnGameplayMangersLoaded(AsyncOperation& operation);
    void SetActiveGamePlayScene();
    void CheckGameReady();
    void OnGameReady();
    void ReloadGame();

private:
    Coroutine IE_GameReady();
    Coroutine IE_ReloadGame();

    // Loaded scenes are found again by name: a handle kept across frames could outlive its scene.
    std::string m_gameplaySceneName;
    std::string m_levelSceneName;
};

}  // namespace rd
