/*
 * Sets up the start scene: it fills in the persistent managers' scene asset and gives a loader
 * that asset together with the channel for loading gameplay.
 */
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "scenes/GameSceneSO.h"
#include "scenes/GameSetup.h"
#include "scenes/InitializationLoader.h"
#include "scenes/LoadEventChannelSO.h"
#include "scenes/builders/SceneBuilders.h"

namespace rd::SceneBuilders {

void BuildInitialization(Scene&, const GameData&) {
    auto* managers = Assets::Get<PersistentManagersSO>(GameSetup::kPersistentManagers);
    // Both fields are written into the looked-up asset itself, before the loader receives it.
    managers->sceneType = GameSceneType::PersistentManagers;
    managers->sceneReference = GameSetup::kPersistentManagers;

    GameObject* go = GameObject::Create("InitializationLoader");
    auto* loader = go->AddComponent<InitializationLoader>();
    loader->_managersScene = managers;
    loader->_loadGamePlayChannelSO = Assets::Get<LoadEventChannelSO>(kLoadGamePlayChannel);
}

}  // namespace rd::SceneBuilders
