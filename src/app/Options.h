#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace rd {

/// One scripted event of --input: game time (s), then a pointer phase at reference pixels (origin
/// bottom-left), or a window event: focus lost or gained, minimised or restored, the back key.
struct ScriptedPointer {
    enum class Type { Down, Move, Up, FocusLost, FocusGained, Minimize, Restore, Back, Wheel };
    double t = 0;
    Type type = Type::Down;
    float x = 0, y = 0;
};

/// Reads a --input file: a JSON list of {"t", "type" ("down" | "move" | "up"), "x", "y"} and
/// {"t", "type" ("focus_lost" | "focus_gained" | "minimize" | "restore" | "back")} and
/// {"t", "type": "wheel", "y" (turns, up positive)} in time order. Nullopt
/// with a one-line `error` naming the entry when it is not one.
std::optional<std::vector<ScriptedPointer>> LoadPointerScript(const std::string& path, std::string& error);

/// The command line of the ragdrop program.
struct Options {
    bool headless = false;
    bool offscreen = false;
    bool autoplay = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<int> levels;
    std::string dataDir;
    std::optional<uint32_t> seed;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;  ///< --size was on the command line (over the kept window size)
    std::string trace;
    std::string screenshot;
    std::string open;
    std::string input;
    std::vector<ScriptedPointer> inputEvents;  ///< read from `input` while parsing
    std::string audioOut;
    std::string assets;          ///< the game's data files; empty: found beside the program
    std::string logLevel;        ///< a level name Log::SetConsoleLevel takes; empty: SPDLOG_LEVEL or info
    std::optional<int> quality;  ///< a QualitySettings level; none: its default
    std::string replay;
    std::optional<ReplayFile> replayFile;  ///< read and checked from `replay` while parsing
    bool keepReplay = false;               ///< with --replay: mark the file as kept
    std::string exportPath;                ///< with --replay: film it into this MP4 file
    bool exportWhole = false;              ///< the whole play rather than its best break
    bool help = false;
};

/// Parses argv. On a bad or unknown option returns nullopt and sets `error` to one line naming it.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace rd
