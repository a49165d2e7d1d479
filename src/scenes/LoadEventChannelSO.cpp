#include "scenes/LoadEventChannelSO.h"

#include "platform/core/Log.h"
#include "scenes/LoadLevelEventChannelSO.h"

namespace rd {

void LoadEventChannelSO::RaiseEvent(GameSceneSO* locationToLoad, bool showLoadingScreen) {
    if (OnLoadingRequested.empty()) {
        Log::Warning(kNobodyListening);
        return;
    }
    OnLoadingRequested.Invoke(locationToLoad, showLoadingScreen);
}

void LoadLevelEventChannelSO::RaiseEvent(const AssetReference& levelToLoad, bool showLoadingScreen) {
    if (OnLoadingRequested.empty()) {
        Log::Warning(LoadEventChannelSO::kNobodyListening);
        return;
    }
    OnLoadingRequested.Invoke(levelToLoad, showLoadingScreen);
}

}  // namespace rd
