#pragma once
#include <string>

namespace rd {

struct Options;

/// After the engine is made (and main() has set the data folder): the game's scenes, the
/// command-line hooks and the first scene load.
/// False, with a one-line `error`, when the game cannot start.
bool StartGame(const Options& options, std::string& error);

}  // namespace rd
