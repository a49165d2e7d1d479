#include "app/GameRun.h"

#include "app/Options.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "scenes/GameSetup.h"

namespace rd {

bool StartGame(const Options& options, std::string& error) {
    std::string root = options.dataDir.empty() ? Storage::DefaultRoot() : options.dataDir;
    if (!Storage::SetRoot(root)) {
        error = "cannot use the data folder '" + root + "'";
        return false;
    }
    PlayerPrefs::Reload();
    if (!GameSetup::RegisterScenes(GameSetup::DefaultDataFolder(), &error)) return false;
    if (!GameSetup::Start()) {
        error = "the first scene cannot be loaded";
        return false;
    }
    return true;
}

}  // namespace rd
