#pragma once
// Scene-wide look: ambient light (a sky/equator/ground gradient by surface direction), fog and
// the default sky material. Shadow distance is how far from the camera this scene wants shadows
// (QualitySettings caps it and sets the map size).
#include <memory>

#include "platform/core/Math.h"

namespace rd {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static inline Color ambientSkyColor = Color::Hex(0xB4C8E6);
    static inline Color ambientEquatorColor = Color::Hex(0x9AA6B8);
    static inline Color ambientGroundColor = Color::Hex(0x6E6A66);
    static inline float ambientIntensity = 1.0f;

    static inline bool fog = true;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor = Color::Hex(0xCFE3F5);
    static inline float fogDensity = 0.012f;    ///< per world unit (exponential modes)
    static inline float fogStartDistance = 20;  ///< world units (linear mode)
    static inline float fogEndDistance = 150;

    /// Drawn behind everything by cameras that clear to the sky; null clears to the camera colour.
    static inline std::shared_ptr<Material> skybox;

    static inline float shadowDistance = 45.0f;  ///< world units from the camera

    /// Back to the defaults above (between tests and scenes).
    static void Reset();
};

}  // namespace rd
