#pragma once
namespace rd {

/// The graphics quality levels. There is one: everything the renderer has is on.
class QualitySettings {
public:
    static int GetQualityLevel() { return 0; }
    static const char* LevelName(int level) { return level == 0 ? "High" : ""; }
    /// Multisample anti-aliasing of the 3D picture on screen: samples per pixel (1 = off),
    /// capped by what the GL offers.
    static inline int antiAliasing = 4;
};

}  // namespace rd
