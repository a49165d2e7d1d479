/*
 * Chains start-up through a completion callback; the managers scene loads additively, so this
 * loader stays alive to finish the job.
 */
#include "scenes/InitializationLoader.h"

#include "scenes/GameSceneSO.h"
#include "scenes/LoadEventChannelSO.h"

namespace rd {

void InitializationLoader::Start() {
    if (!_managersScene) return;
    AsyncOperationPtr op =
        SceneManager::LoadSceneAsync(_managersScene->sceneReference, LoadSceneMode::Additive);
    if (op) op->completed.Subscribe(this, &InitializationLoader::LoadNewScene);
}

void InitializationLoader::LoadNewScene(AsyncOperation&) {
    // Raised only after the managers scene is in, so that listeners living there can receive it.
    if (_loadGamePlayChannelSO) _loadGamePlayChannelSO->RaiseEvent(nullptr, true);
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByBuildIndex(0));
}

}  // namespace rd
