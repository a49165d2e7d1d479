#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class BoolEventChannelSO;
class GameObject;

/// Shows and hides the loading screen on request.
class LoadingScreenManager : public Behaviour {
public:
    BoolEventChannelSO* _ToggleLoadingScreen = nullptr;
    Ref<GameObject> loadingInterface;

    void OnEnable() override;
    void OnDisable() override;
    void ToggleLoadingScreen(bool state);
};

}  // namespace rd
