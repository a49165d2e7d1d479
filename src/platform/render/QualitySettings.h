#pragma once
// The graphics quality levels, lowest first. Setting a level sets the shadow figures below; they
// may be changed one by one afterwards. The default is Medium: on a software rasteriser it keeps
// soft shadows within a phone's frame budget, where High's map and reach cost a third more.
#include <string_view>

namespace rd {

class QualitySettings {
public:
    static constexpr int kLevelCount = 3;

    static int GetQualityLevel() { return s_level; }
    /// Clamped to the levels there are.
    static void SetQualityLevel(int level);
    /// "Low", "Medium", "High"; "" for a level that does not exist.
    static const char* LevelName(int level);
    /// The level of that name (any case), or -1.
    static int LevelByName(std::string_view name);

    /// Texels per side of the directional light's shadow map.
    static inline int shadowResolution = 1024;
    /// Depth comparisons per shaded pixel: 1 (one bilinear comparison) or 4 (a soft 4x4-texel kernel).
    static inline int shadowSamples = 1;
    /// World units from the camera beyond which no shadow is drawn (the scene's own distance, in
    /// RenderSettings, may be shorter).
    static inline float shadowDistance = 60;

    /// Multisample anti-aliasing of the 3D picture on screen: samples per pixel (1 = off),
    /// capped by what the GL offers. Off by default: on a software rasteriser 4x costs more than
    /// the rest of the frame, and the smoothing pass below gives near the same edges at a third of its cost.
    static inline int antiAliasing = 1;
    /// With multisampling off (or not offered), smooths edges by a post-process pass instead.
    static inline bool smoothEdges = true;

private:
    static inline int s_level = 1;
};

}  // namespace rd
