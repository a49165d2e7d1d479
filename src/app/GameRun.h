#pragma once
#include <string>

namespace rd {

struct Options;

/// After the engine is made: the data folder, the game's scenes and the first scene load.
/// False, with a one-line `error`, when the game cannot start.
bool StartGame(const Options& options, std::string& error);

}  // namespace rd
