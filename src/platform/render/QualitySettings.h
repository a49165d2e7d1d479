#pragma once
namespace rd {

/// The graphics quality levels. There is one: everything the renderer has is on.
class QualitySettings {
public:
    static int GetQualityLevel() { return 0; }
    static const char* LevelName(int level) { return level == 0 ? "High" : ""; }
};

}  // namespace rd
