#pragma once
// Wiring of the game: reads and checks the data folder, then registers the scenes with the
// scene manager (Initialization at build index 0, PersistentManagers 1, Gameplay 2, then one per
// level scene of the catalogue). Used by the program and by the tests.
#include <string>

#include "scenes/GameData.h"

namespace rd {

class GameSetup {
public:
    static constexpr const char* kInitialization = "Initialization";
    static constexpr const char* kPersistentManagers = "PersistentManagers";
    static constexpr const char* kGameplay = "Gameplay";

    /// False, with `error` naming the file and the field, when a data file is bad.
    static bool RegisterScenes(const std::string& dataFolder, std::string* error = nullptr);
    /// Registers scenes built from data already loaded (tests adjust it first).
    static void RegisterScenes(GameData data);
    /// The data the registered scenes are built from.
    static const GameData& Data();
    /// The asset folder in use (the source tree's data/ in a build; see AssetFiles::Locate).
    static std::string DefaultDataFolder();
    /// Loads build index 0; the rest of start-up follows from there.
    static bool Start();
};

}  // namespace rd
