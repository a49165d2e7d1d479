#include "app/GameRun.h"

#include "app/AutoPlay.h"
#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIModule.h"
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
    // Nothing draws a headless run: the interface still lays out and takes pointers.
    if (options.headless) UIModule::I().buildEnabled = false;
    if (options.autoplay) Engine::I()->GetModule<AutoPlay>().Start(options.levels);
    return true;
}

}  // namespace rd
