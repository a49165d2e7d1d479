/*
 * Connects loaded game data to the scene manager. Each builder lambda holds a shared pointer to
 * the data set, so the data lives as long as a registered scene can still be built from it.
 * RegisterScenes has to run before Start, which asks for build index 0.
 */
#include "scenes/GameSetup.h"

#include <memory>

#include "platform/assets/AssetFiles.h"
#include "platform/core/SceneManager.h"
#include "scenes/DataFile.h"
#include "scenes/builders/ReplayStage.h"
#include "scenes/builders/SceneBuilders.h"
#include "ui/art/GameSprites.h"

namespace rd {
namespace {

// Starts with a default GameData, so Data() has something to return before any registration.
std::shared_ptr<const GameData>& Current() {
    static std::shared_ptr<const GameData> data = std::make_shared<GameData>();
    return data;
}

}  // namespace

// The load finishes before the other overload begins, so a DataError from it leaves the current
// data and the scene list as they were.
bool GameSetup::RegisterScenes(const std::string& dataFolder, std::string* error) {
    try {
        RegisterScenes(GameData::Load(dataFolder));
        return true;
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return false;
    }
}

void GameSetup::RegisterScenes(GameData data) {
    auto shared = std::make_shared<const GameData>(std::move(data));
    Current() = shared;
    GameSprites::Install();
    SceneBuilders::InstallReplayViewer(shared);
    // Builders hold the data they were registered with.
    SceneManager::Register(
        kInitialization, [shared](Scene& s) { SceneBuilders::BuildInitialization(s, *shared); }, 0);
    SceneManager::Register(
        kPersistentManagers, [shared](Scene& s) { SceneBuilders::BuildPersistentManagers(s, *shared); }, 1);
    SceneManager::Register(
        kGameplay, [shared](Scene& s) { SceneBuilders::BuildGameplay(s, shared); }, 2);
    int index = 3;
    // level points into the map owned by shared, so the lambda captures both to keep it valid. The
    // first level gets index 3, the second 4.
    for (const std::string& name : shared->levelSceneOrder) {
        const LevelSceneData* level = &shared->levelScenes.at(name);
        SceneManager::Register(
            name, [shared, level](Scene& s) { SceneBuilders::BuildLevel(s, *level); }, index++);
    }
}

const GameData& GameSetup::Data() {
    return *Current();
}

std::string GameSetup::DefaultDataFolder() {
    return AssetFiles::Root();
}

bool GameSetup::Start() {
    return SceneManager::LoadSceneAsync(0) != nullptr;
}

}  // namespace rd
