#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace rd {

Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { s_lights.push_back(this); }
void Light::OnDisable() { s_lights.erase(std::remove(s_lights.begin(), s_lights.end(), this), s_lights.end()); }

void Light::CopySettingsTo(Component& other) const {
    if (auto* o = dynamic_cast<Light*>(&other)) {
        o->color = color;
        o->intensity = intensity;
        o->shadows = shadows;
        o->shadowStrength = shadowStrength;
        o->shadowBias = shadowBias;
        o->shadowNormalBias = shadowNormalBias;
    }
}

}  // namespace rd
