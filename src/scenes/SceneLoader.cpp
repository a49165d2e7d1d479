/*
 * Brings up gameplay and level as two independent additive loads that meet in CheckGameReady. Each
 * completion callback sets its own flag, and whichever comes second starts the ready sequence. A
 * reload clears both flags, covers the screen, unloads the two scenes by name and goes through
 * LoadGamePlay again. Channels carry the requests in and the loading-screen and fade commands out.
 */
#include "scenes/SceneLoader.h"

#include "base/BoolEventChannelSO.h"
#include "base/EventManager.h"
#include "base/VoidEventChannelSO.h"
#include "core/Static.h"
#include "level/LevelConfig.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "scenes/FadeChannelSO.h"
#include "scenes/GameSceneSO.h"
#include "scenes/LoadEventChannelSO.h"

namespace rd {

void SceneLoader::OnEnable() {
    if (_loadGamePlay) _loadGamePlay->OnLoadingRequested.Subscribe(this, &SceneLoader::LoadGamePlay);
    if (_reloadGame) _reloadGame->OnEventRaised.Subscribe(this, &SceneLoader::ReloadGame);
}

void SceneLoader::OnDisable() {
    if (_loadGamePlay) _loadGamePlay->OnLoadingRequested.Unsubscribe(this, &SceneLoader::LoadGamePlay);
    if (_reloadGame) _reloadGame->OnEventRaised.Unsubscribe(this, &SceneLoader::ReloadGame);
}

// The scene argument is ignored; the level comes from the save data. The gameplay load is started
// before the level lookup, so with no catalogue entry gameplay still loads but the game does not
// become ready.
void SceneLoader::LoadGamePlay(GameSceneSO*, bool showLoadingScreen) {
    if (showLoadingScreen && _toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(true);
    if (_gameplayScene) {
        _gameplayManagerLoadingOpHandle =
            SceneManager::LoadSceneAsync(_gameplayScene->sceneReference, LoadSceneMode::Additive);
        if (_gameplayManagerLoadingOpHandle) {
            // The load may complete after this loader is gone, so the callback tests the Ref
            // before using it.
            Ref<SceneLoader> self = this;
            _gameplayManagerLoadingOpHandle->completed.Subscribe(this, [self](AsyncOperation& op) {
                if (self) self->OnGameplayMangersLoaded(op);
            });
        }
    }
    DataManager* data = DataManager::I();
    LevelConfig* config = LevelConfig::I();
    int level = data ? data->SaveData().Level : 0;
    const LevelInfo* info = config ? config->GetLevelInfo(level) : nullptr;
    if (!info) {
        Log::Error("SceneLoader: the level catalogue has no entry for level " + std::to_string(level));
        return;
    }
    LoadLevel(info->Scene);
}

void SceneLoader::LoadLevel(const std::string& scene) {
    // Cleared first so that a flag left from an earlier level cannot satisfy CheckGameReady.
    _isLoadLevel = false;
    _levelLoadingOpHandle = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Additive);
    if (!_levelLoadingOpHandle) return;  // not registered: logged, and the game never becomes ready
    Ref<SceneLoader> self = this;
    // scene is captured by value because the caller's string may be gone when the load completes.
    _levelLoadingOpHandle->completed.Subscribe(this, [self, scene](AsyncOperation&) {
        if (!self) return;
        self->_isLoadLevel = true;
        self->m_levelSceneName = scene;
        self->_levelScene = SceneManager::GetSceneByName(scene);
        self->CheckGameReady();
    });
}

void SceneLoader::OnGameplayMangersLoaded(AsyncOperation&) {
    _isGamePlayLoaded = true;
    m_gameplaySceneName = _gameplayScene ? _gameplayScene->sceneReference : std::string();
    _gameplayManagerScene = SceneManager::GetSceneByName(m_gameplaySceneName);
    // Done before the ready check, so gameplay is the active scene when the ready event goes out.
    SetActiveGamePlayScene();
    CheckGameReady();
}

void SceneLoader::SetActiveGamePlayScene() {
    SceneManager::SetActiveScene(_gameplayManagerScene);
}

// Works for either order: if gameplay finishes first the flags are true and false and nothing
// happens; the level's callback then finds both true.
void SceneLoader::CheckGameReady() {
    if (_isGamePlayLoaded && _isLoadLevel) StartCoroutine(IE_GameReady());
}

// Starts the sequence without looking at the load flags.
void SceneLoader::OnGameReady() {
    StartCoroutine(IE_GameReady());
}

Coroutine SceneLoader::IE_GameReady() {
    if (_toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(false);
    co_await WaitForEndOfFrame();
    Trace::Event("game_ready");
    EventManager::GameReady();
    // On a cold start no reload fade has covered the screen, so there is nothing to lift; later
    // passes follow the FadeIn of a reload.
    if (!Static::IsColdStartUp && _fadeRequestChannel) _fadeRequestChannel->FadeOut(_fadeDuration);
    Static::IsColdStartUp = false;
}

void SceneLoader::ReloadGame() {
    StartCoroutine(IE_ReloadGame());
}

Coroutine SceneLoader::IE_ReloadGame() {
    _isGamePlayLoaded = false;
    _isLoadLevel = false;
    if (_fadeRequestChannel) _fadeRequestChannel->FadeIn(_fadeDuration);
    // Waits as long as the fade lasts, 0.5 seconds, so the scenes disappear behind black.
    co_await WaitForSeconds(_fadeDuration);
    // Scenes already gone are skipped; the sequence goes on.
    if (Scene* gameplay = SceneManager::GetSceneByName(m_gameplaySceneName))
        SceneManager::UnloadSceneAsync(gameplay);
    if (Scene* level = SceneManager::GetSceneByName(m_levelSceneName)) SceneManager::UnloadSceneAsync(level);
    _gameplayManagerScene = nullptr;
    _levelScene = nullptr;
    co_await WaitForEndOfFrame();
    // No loading screen is asked for, as the fade already hides the change.
    LoadGamePlay(nullptr, false);
}

}  // namespace rd
