#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneManager.h"

namespace rd {

class GameSceneSO;
class LoadEventChannelSO;

/// In the first scene of the build: loads the persistent managers, asks for the gameplay, then
/// unloads its own scene.
class InitializationLoader : public Behaviour {
public:
    GameSceneSO* _managersScene = nullptr;
    LoadEventChannelSO* _loadGamePlayChannelSO = nullptr;

    void Start() override;
    void LoadNewScene(AsyncOperation& operation);
};

}  // namespace rd
