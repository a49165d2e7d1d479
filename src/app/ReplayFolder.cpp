/*
 * Builds the throwaway data folder a replay is played from and deletes it afterwards.
 */
#include "app/ReplayFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace rd {

bool MakeReplayFolder(const ReplayFile& replay, std::string& folder, std::string& error) {
    std::error_code ec;
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "ragdrop-replay-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder to play it in";
        return false;
    }
    folder = pattern;
    // Only what decides the level; start-up fills the rest as for a new player.
    nlohmann::ordered_json save = {
        {"Level", replay.level}, {"Gem", replay.money}, {"IDSkinSelected", replay.skin}};
    std::ofstream out(folder + "/save.chop");
    out << save.dump();
    // Flushing first brings out errors still waiting in the buffer; a file that failed to open is
    // caught here too.
    if (!out.flush()) {
        error = "cannot write the starting save into " + folder;
        RemoveReplayFolder(folder);
        return false;
    }
    return true;
}

void RemoveReplayFolder(const std::string& folder) {
    std::error_code ec;
    // With an error code passed in, a failed removal is ignored instead of throwing.
    std::filesystem::remove_all(folder, ec);
}

}  // namespace rd
