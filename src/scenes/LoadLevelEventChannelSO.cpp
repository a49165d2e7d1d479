/*
 * Forwards a level key and the loading-screen flag to subscribers; with none it logs the warning
 * shared with LoadEventChannelSO and drops the request.
 */
#include "scenes/LoadLevelEventChannelSO.h"

#include "platform/core/Log.h"
#include "scenes/LoadEventChannelSO.h"

namespace rd {

void LoadLevelEventChannelSO::RaiseEvent(const AssetReference& levelToLoad, bool showLoadingScreen) {
    if (OnLoadingRequested.empty()) {
        Log::Warning(LoadEventChannelSO::kNobodyListening);
        return;
    }
    OnLoadingRequested.Invoke(levelToLoad, showLoadingScreen);
}

}  // namespace rd
