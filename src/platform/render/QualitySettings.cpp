/*
 * Keeps the table of shadow figures behind the quality levels, copies a chosen row into the public
 * settings, and translates between level numbers and names.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cctype>

namespace rd {
namespace {

struct Level {
    const char* name;
    int shadowResolution;
    int shadowSamples;
    float shadowDistance;
};

// The row position is the level number, so order matters.
constexpr Level kLevels[QualitySettings::kLevelCount] = {
    {"Low", 512, 1, 35},
    {"Medium", 1024, 1, 60},
    {"High", 2048, 4, 120},
};

}  // namespace

void QualitySettings::SetQualityLevel(int level) {
    // Out-of-range requests take the nearest level: 7 becomes 2.
    s_level = std::clamp(level, 0, kLevelCount - 1);
    const Level& l = kLevels[s_level];
    shadowResolution = l.shadowResolution;
    shadowSamples = l.shadowSamples;
    shadowDistance = l.shadowDistance;
}

const char* QualitySettings::LevelName(int level) {
    return level >= 0 && level < kLevelCount ? kLevels[level].name : "";
}

int QualitySettings::LevelByName(std::string_view name) {
    for (int i = 0; i < kLevelCount; ++i) {
        std::string_view n = kLevels[i].name;
        // Lengths are compared first because std::equal reads as many characters from `name` as
        // `n` has.
        if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return -1;
}

}  // namespace rd
