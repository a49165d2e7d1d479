#pragma once
#include <string>

#include "scenes/SerializableScriptableObject.h"

namespace rd {

class AudioCueSO;

enum class GameSceneType {
    Location = 0,
    Menu = 1,
    Initialisation = 2,
    PersistentManagers = 3,
    Gameplay = 4,
    Art = 5
};

/// Names a scene so the scene loader can load it and find it once loaded.
class GameSceneSO : public DescriptionBaseSO {
public:
    GameSceneType sceneType = GameSceneType::Location;
    std::string sceneReference;  ///< the scene's name
    AudioCueSO* musicTrack = nullptr;
};

class LocationSO : public GameSceneSO {
public:
    std::string Name;
};
class MenuSO : public GameSceneSO {};
class PersistentManagersSO : public GameSceneSO {};
class GameplaySO : public GameSceneSO {};

}  // namespace rd
