#pragma once
#include "platform/core/Math.h"

namespace rd {

/// The look of a level: its sky, fog, sun and ambient light.
struct LevelLookData {
    Color skyTop = Color::Hex(0x4F8FE0), skyHorizon = Color::Hex(0xCFE3F5), skyBottom = Color::Hex(0xA9BCD0);
    float skyExponent = 0.55f;
    float fogDensity = 0.006f;  ///< exponential squared, per unit
    Vector3 sunEuler{52, -28, 0};
    Color sunColor = Color::White();
    float sunIntensity = 1.05f;
    Color ambientSky = Color::Hex(0xBFD6F2), ambientEquator = Color::Hex(0xB0BAC6),
          ambientGround = Color::Hex(0x8C8576);
};

}  // namespace rd
