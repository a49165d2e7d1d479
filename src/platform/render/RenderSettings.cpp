/*
 * Restores the static settings one by one; the values repeat the header's initialisers, so a
 * default must be changed in both places.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Material.h"

namespace rd {

void RenderSettings::Reset() {
    ambientSkyColor = Color::Hex(0xB4C8E6);
    ambientEquatorColor = Color::Hex(0x9AA6B8);
    ambientGroundColor = Color::Hex(0x6E6A66);
    ambientIntensity = 1.0f;
    fog = true;
    fogMode = FogMode::ExponentialSquared;
    fogColor = Color::Hex(0xCFE3F5);
    fogDensity = 0.012f;
    fogStartDistance = 20;
    fogEndDistance = 150;
    skybox.reset();
    shadowDistance = 45.0f;
}

}  // namespace rd
