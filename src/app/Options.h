#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rd {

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
    std::string trace;
    std::string screenshot;
    std::string open;
    std::string input;
    std::string audioOut;
    bool help = false;
};

/// Parses argv. On a bad or unknown option returns nullopt and sets `error` to one line naming it.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace rd
