/*
 * Switches the loading interface object on or off as a bool channel reports, listening only while
 * enabled.
 */
#include "scenes/LoadingScreenManager.h"

#include "base/BoolEventChannelSO.h"
#include "platform/core/GameObject.h"

namespace rd {

void LoadingScreenManager::OnEnable() {
    if (_ToggleLoadingScreen)
        _ToggleLoadingScreen->OnEventRaised.Subscribe(this, &LoadingScreenManager::ToggleLoadingScreen);
}

// Must mirror OnEnable, or a disabled manager would go on toggling the screen.
void LoadingScreenManager::OnDisable() {
    if (_ToggleLoadingScreen)
        _ToggleLoadingScreen->OnEventRaised.Unsubscribe(this, &LoadingScreenManager::ToggleLoadingScreen);
}

void LoadingScreenManager::ToggleLoadingScreen(bool state) {
    if (loadingInterface) loadingInterface->SetActive(state);
}

}  // namespace rd
