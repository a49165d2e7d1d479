/*
 * Replaces the current scene behind a fading curtain and switches a touch blocker. LoadScene runs
 * the whole sequence as a coroutine; DoEndFade has to be called separately to remove the curtain.
 */
#include "scenes/UIAllGame.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UITweens.h"

namespace rd {

void UIAllGame::DisableTouchUI() {
    if (_preventTouchUI) _preventTouchUI->SetActive(true);
}

void UIAllGame::EnableTouchUI() {
    if (_preventTouchUI) _preventTouchUI->SetActive(false);
}

void UIAllGame::LoadScene(int id) {
    StartCoroutine(IELoadScene(id, true));
}

Coroutine UIAllGame::IELoadScene(int id, bool isEnableTouchUI) {
    if (_loadingScene) {
        // The image is activated at alpha 0 first, so the fade starts from invisible instead of
        // flashing up.
        _loadingScene->gameObject().SetActive(true);
        _loadingScene->SetAlpha(0);
        Tweens::DOFade(*_loadingScene, 1.0f, 0.25f);
    }
    co_await WaitForSeconds(0.25f);
    AsyncOperationPtr op = SceneManager::LoadSceneAsync(id, LoadSceneMode::Single);
    if (!op) co_return;
    op->allowSceneActivation = false;
    co_await WaitUntil([op] { return op->progress >= 0.9f; });
    op->allowSceneActivation = true;
    co_await WaitUntil([op] { return op->isDone; });
    // Only lifts the block; a caller wanting touches blocked during the load calls DisableTouchUI
    // beforehand.
    if (isEnableTouchUI) EnableTouchUI();
}

void UIAllGame::DoEndFade() {
    if (!_loadingScene) return;
    Ref<GameObject> object = &_loadingScene->gameObject();
    // The object is switched off only when the fade ends, as doing it earlier would cut the fade
    // short.
    Tweens::DOFade(*_loadingScene, 0.0f, 0.25f).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

}  // namespace rd
