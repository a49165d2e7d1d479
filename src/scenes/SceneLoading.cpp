/*
 * Carries the game from its first scene to a playable level and handles the visuals that hide the
 * change. InitializationLoader loads the managers and raises the gameplay request; SceneLoader
 * answers it by loading gameplay and level together and announces readiness when both are in. It
 * drives the loading screen and the fade through channels, so LoadingScreenManager and FadeManager
 * need no link to it. UIAllGame is a separate path that replaces the whole scene by build index.
 */
#include "base/EventManager.h"
#include "core/Static.h"
#include "level/LevelConfig.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"
#include "scenes/BoolEventChannelSO.h"
#include "scenes/FadeChannelSO.h"
#include "scenes/FadeManager.h"
#include "scenes/GameSceneSO.h"
#include "scenes/InitializationLoader.h"
#include "scenes/LoadEventChannelSO.h"
#include "scenes/LoadingScreenManager.h"
#include "scenes/SceneLoader.h"
#include "scenes/UIAllGame.h"
#include "scenes/VoidEventChannelSO.h"

namespace rd {

// ---- InitializationLoader

void InitializationLoader::Start() {
    if (!_managersScene) return;
    AsyncOperationPtr op = SceneManager::LoadSceneAsync(_managersScene->sceneReference, LoadSceneMode::Additive);
    if (op) op->completed.Subscribe(this, &InitializationLoader::LoadNewScene);
}

// The request goes out before the first scene is unloaded, because this component belongs to that
// scene. The null location is fine, since SceneLoader ignores that argument.
void InitializationLoader::LoadNewScene(AsyncOperation&) {
    if (_loadGamePlayChannelSO) _loadGamePlayChannelSO->RaiseEvent(nullptr, true);
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByBuildIndex(0));
}

// ---- SceneLoader

void SceneLoader::OnEnable() {
    if (_loadGamePlay) _loadGamePlay->OnLoadingRequested.Subscribe(this, &SceneLoader::LoadGamePlay);
    if (_reloadGame) _reloadGame->OnEventRaised.Subscribe(this, &SceneLoader::ReloadGame);
}

// Removes exactly what OnEnable added; otherwise a disabled loader would still answer requests,
// and enabling it again could subscribe it twice.
void SceneLoader::OnDisable() {
    if (_loadGamePlay) _loadGamePlay->OnLoadingRequested.Unsubscribe(this, &SceneLoader::LoadGamePlay);
    if (_reloadGame) _reloadGame->OnEventRaised.Unsubscribe(this, &SceneLoader::ReloadGame);
}

// Starts both loads without waiting for one to finish. The loading screen goes up before them so
// that it covers their whole duration.
void SceneLoader::LoadGamePlay(GameSceneSO*, bool showLoadingScreen) {
    if (showLoadingScreen && _toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(true);
    if (_gameplayScene) {
        _gameplayManagerLoadingOpHandle =
            SceneManager::LoadSceneAsync(_gameplayScene->sceneReference, LoadSceneMode::Additive);
        if (_gameplayManagerLoadingOpHandle) {
            Ref<SceneLoader> self = this;
            _gameplayManagerLoadingOpHandle->completed.Subscribe(this, [self](AsyncOperation& op) {
                if (self) self->OnGameplayMangersLoaded(op);
            });
        }
    }
    DataManager* data = DataManager::I();
    LevelConfig* config = LevelConfig::I();
    // Without a DataManager the level falls back to 0, which must still have a catalogue entry to
    // load.
    int level = data ? data->SaveData().Level : 0;
    const LevelInfo* info = config ? config->GetLevelInfo(level) : nullptr;
    if (!info) {
        Log::Error("SceneLoader: the level catalogue has no entry for level " + std::to_string(level));
        return;
    }
    LoadLevel(info->Scene);
}

void SceneLoader::LoadLevel(const std::string& scene) {
    _isLoadLevel = false;
    _levelLoadingOpHandle = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Additive);
    if (!_levelLoadingOpHandle) return;  // not registered: logged, and the game never becomes ready
    // Both the Ref and the copied name travel with the callback, which runs after this method has
    // returned.
    Ref<SceneLoader> self = this;
    _levelLoadingOpHandle->completed.Subscribe(this, [self, scene](AsyncOperation&) {
        if (!self) return;
        self->_isLoadLevel = true;
        // Stored only on completion, so a reload unloads the level that last finished loading.
        self->m_levelSceneName = scene;
        self->_levelScene = SceneManager::GetSceneByName(scene);
        self->CheckGameReady();
    });
}

void SceneLoader::OnGameplayMangersLoaded(AsyncOperation&) {
    _isGamePlayLoaded = true;
    // Kept by name so that IE_ReloadGame can look the scene up afresh instead of trusting an old
    // pointer.
    m_gameplaySceneName = _gameplayScene ? _gameplayScene->sceneReference : std::string();
    _gameplayManagerScene = SceneManager::GetSceneByName(m_gameplaySceneName);
    SetActiveGamePlayScene();
    CheckGameReady();
}

void SceneLoader::SetActiveGamePlayScene() { SceneManager::SetActiveScene(_gameplayManagerScene); }

// Called from both completion callbacks, and only the later one passes the test, so one round of
// loading starts the sequence once.
void SceneLoader::CheckGameReady() {
    if (_isGamePlayLoaded && _isLoadLevel) StartCoroutine(IE_GameReady());
}

void SceneLoader::OnGameReady() { StartCoroutine(IE_GameReady()); }

// The loading screen is taken down first, then one end of frame passes before listeners hear
// GameReady. The fade is lifted after they have run.
Coroutine SceneLoader::IE_GameReady() {
    if (_toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(false);
    co_await WaitForEndOfFrame();
    Trace::Event("game_ready");
    EventManager::GameReady();
    if (!Static::IsColdStartUp && _fadeRequestChannel) _fadeRequestChannel->FadeOut(_fadeDuration);
    // Cleared after the test above, so the first pass skips the fade-out and every later one
    // performs it.
    Static::IsColdStartUp = false;
}

void SceneLoader::ReloadGame() { StartCoroutine(IE_ReloadGame()); }

Coroutine SceneLoader::IE_ReloadGame() {
    // Both flags drop before the first wait, so readiness again depends on two fresh completions.
    _isGamePlayLoaded = false;
    _isLoadLevel = false;
    if (_fadeRequestChannel) _fadeRequestChannel->FadeIn(_fadeDuration);
    co_await WaitForSeconds(_fadeDuration);
    // Scenes already gone are skipped; the sequence goes on.
    if (Scene* gameplay = SceneManager::GetSceneByName(m_gameplaySceneName)) SceneManager::UnloadSceneAsync(gameplay);
    if (Scene* level = SceneManager::GetSceneByName(m_levelSceneName)) SceneManager::UnloadSceneAsync(level);
    // The scenes are on their way out, so the pointers are dropped rather than left to dangle.
    _gameplayManagerScene = nullptr;
    _levelScene = nullptr;
    // Separates the unload requests from the new loads, which ask for the gameplay scene by the
    // same name again.
    co_await WaitForEndOfFrame();
    LoadGamePlay(nullptr, false);
}

// ---- LoadingScreenManager

void LoadingScreenManager::OnEnable() {
    if (_ToggleLoadingScreen)
        _ToggleLoadingScreen->OnEventRaised.Subscribe(this, &LoadingScreenManager::ToggleLoadingScreen);
}

void LoadingScreenManager::OnDisable() {
    if (_ToggleLoadingScreen)
        _ToggleLoadingScreen->OnEventRaised.Unsubscribe(this, &LoadingScreenManager::ToggleLoadingScreen);
}

void LoadingScreenManager::ToggleLoadingScreen(bool state) {
    if (loadingInterface) loadingInterface->SetActive(state);
}

// ---- FadeManager

void FadeManager::OnEnable() {
    if (_fadeChannelSO) _fadeChannelSO->OnEventRaised.Subscribe(this, &FadeManager::InitiateFade);
}

void FadeManager::OnDisable() {
    if (_fadeChannelSO) _fadeChannelSO->OnEventRaised.Unsubscribe(this, &FadeManager::InitiateFade);
}

// Here fading in means covering the screen: true runs from clear to black, false from black to
// clear. The colour argument is not used.
void FadeManager::InitiateFade(bool fadeIn, float duration, Color) {
    if (!_imageComponent) return;
    // Ends any fade still running on the image, so that two tweens do not drive its colour at
    // once.
    TweenManager::I().Kill(_imageComponent.get(), false);
    // Setting the start colour makes the new fade run its full range wherever the killed one had
    // stopped.
    _imageComponent->SetColor(fadeIn ? Color::Clear() : Color::Black());
    Tweens::DOBlendableColor(*_imageComponent, fadeIn ? Color::Black() : Color::Clear(), duration);
}

// ---- UIAllGame

void UIAllGame::DisableTouchUI() {
    // The object blocks touches while active, so disabling touch means switching it on.
    if (_preventTouchUI) _preventTouchUI->SetActive(true);
}

void UIAllGame::EnableTouchUI() {
    if (_preventTouchUI) _preventTouchUI->SetActive(false);
}

void UIAllGame::LoadScene(int id) { StartCoroutine(IELoadScene(id, true)); }

// Raises the curtain, loads behind it, then lets the new scene activate. It does not lower the
// curtain, which is left to DoEndFade.
Coroutine UIAllGame::IELoadScene(int id, bool isEnableTouchUI) {
    if (_loadingScene) {
        _loadingScene->gameObject().SetActive(true);
        _loadingScene->SetAlpha(0);
        Tweens::DOFade(*_loadingScene, 1.0f, 0.25f);
    }
    // Matches the 0.25 second fade above, so the load starts once the curtain is opaque.
    co_await WaitForSeconds(0.25f);
    AsyncOperationPtr op = SceneManager::LoadSceneAsync(id, LoadSceneMode::Single);
    if (!op) co_return;
    op->allowSceneActivation = false;
    // With activation held back, loading is awaited only up to 0.9; the rest follows once
    // activation is allowed. The lambda's copy of op keeps the operation alive.
    co_await WaitUntil([op] { return op->progress >= 0.9f; });
    op->allowSceneActivation = true;
    co_await WaitUntil([op] { return op->isDone; });
    if (isEnableTouchUI) EnableTouchUI();
}

void UIAllGame::DoEndFade() {
    if (!_loadingScene) return;
    // The callback runs after the fade, when the object may be gone, so it holds a Ref and tests
    // it.
    Ref<GameObject> object = &_loadingScene->gameObject();
    Tweens::DOFade(*_loadingScene, 0.0f, 0.25f).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

}  // namespace rd
