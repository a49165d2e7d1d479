#pragma once
#include <string>

namespace rd {

struct Options;

/// After the engine is made (and main() has set the data folder): the game's scenes, the
/// command-line hooks and the first scene load.
/// False, with a one-line `error`, when the game cannot start.
bool StartGame(const Options& options, std::string& error);
/// Set when a command-line value proved wrong only once the game ran (--open naming no panel):
/// the run has asked to quit and the program exits with status 2 and this line.
const std::string& OptionFailure();

/// Sound for the mode: --audio-out renders through OpenAL's loopback device into the file, a
/// window plays on the default device (one warning and silence when none opens), --headless and
/// --offscreen run the null backend. False, with a one-line `error`, when the file cannot be made.
bool AttachAudio(const Options& options, std::string& error);
/// At the end of the run: completes the --audio-out file; false with a reason.
bool FinishAudio(std::string& error);

}  // namespace rd
