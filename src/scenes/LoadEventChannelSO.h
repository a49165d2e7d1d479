#pragma once
#include "base/EventChannelBaseSO.h"
#include "platform/core/Event.h"

namespace rd {

class GameSceneSO;

/// A request to load a location; the scene loader listens. Nobody listening is a wiring fault.
class LoadEventChannelSO : public EventChannelBaseSO {
public:
    Event<GameSceneSO*, bool> OnLoadingRequested;
    void RaiseEvent(GameSceneSO* locationToLoad, bool showLoadingScreen = false);

    static constexpr const char* kNobodyListening =
        "A Scene loading was requested, but nobody picked it up. Check why there is no SceneLoader already "
        "present, "
        "and make sure it's listening on this Load Event channel.";
};

}  // namespace rd
