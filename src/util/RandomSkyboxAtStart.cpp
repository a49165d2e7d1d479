/*
 * Picks a sky material at start and matches the fog to it; without a sky component or any
 * materials, both stay unchanged.
 */
#include "util/RandomSkyboxAtStart.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"

namespace rd {

void RandomSkyboxAtStart::Awake() {
    _skybox = GetComponent<Skybox>();
}

void RandomSkyboxAtStart::Start() {
    if (!_skybox || _materials.empty()) return;
    _skybox->material = _materials[size_t(Random::Range(0, int(_materials.size())))];
    // A list slot may be null, which leaves the fog colour alone.
    if (_skybox->material) RenderSettings::fogColor = _skybox->material->GetColor("_HorizonColor");
}

}  // namespace rd
