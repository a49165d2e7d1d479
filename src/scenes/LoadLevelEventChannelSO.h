#pragma once
#include <string>

#include "base/EventChannelBaseSO.h"
#include "platform/core/Event.h"

namespace rd {

/// A reference to loadable content by its key.
struct AssetReference {
    std::string key;
};

class LoadLevelEventChannelSO : public EventChannelBaseSO {
public:
    Event<const AssetReference&, bool> OnLoadingRequested;
    void RaiseEvent(const AssetReference& levelToLoad, bool showLoadingScreen = false);
};

}  // namespace rd
