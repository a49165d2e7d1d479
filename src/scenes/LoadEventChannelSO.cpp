/*
 * Passes a load request straight to the subscribers; with none it warns and drops the request,
 * which is not kept for later.
 */
#include "scenes/LoadEventChannelSO.h"

#include "platform/core/Log.h"

namespace rd {

void LoadEventChannelSO::RaiseEvent(GameSceneSO* locationToLoad, bool showLoadingScreen) {
    if (OnLoadingRequested.empty()) {
        Log::Warning(kNobodyListening);
        return;
    }
    OnLoadingRequested.Invoke(locationToLoad, showLoadingScreen);
}

}  // namespace rd
