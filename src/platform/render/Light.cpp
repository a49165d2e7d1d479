/*
 * Enters a light in the RenderRegistry while it is enabled, and finds the main light by taking the
 * front of that list.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace rd {

Vector3 Light::direction() const {
    return transform().forward();
}

// Null when there is no registry or no light is listed, so callers must check.
Light* Light::main() {
    RenderRegistry* registry = RenderRegistry::Find();
    return registry && !registry->lights().empty() ? registry->lights().front() : nullptr;
}

void Light::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Get()) registry->AddLight(*this);
}

void Light::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Find()) registry->RemoveLight(*this);
}

void Light::CopySettingsTo(Component& other) const {
    // A component of another type gives a null cast and is left unchanged.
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
