#pragma once
namespace rd {

/// The graphics quality levels. There is one: everything the renderer has is on.
class QualitySettings {
public:
    static int GetQualityLevel() { return 0; }
    static const char* LevelName(int level) { return level == 0 ? "High" : ""; }
    /// Multisample anti-aliasing of the 3D picture on screen: samples per pixel (1 = off),
    /// capped by what the GL offers. Off by default: on a software rasteriser 4x costs more than
    /// the rest of the frame, and the smoothing pass below gives near the same edges at a third of its cost.
    static inline int antiAliasing = 1;
    /// With multisampling off (or not offered), smooths edges by a post-process pass instead.
    static inline bool smoothEdges = true;
};

}  // namespace rd
