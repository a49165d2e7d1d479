#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace rd {

/// On a camera's object: the sky material that camera draws instead of RenderSettings::skybox.
class Skybox : public Component {
public:
    MaterialPtr material;
    void CopySettingsTo(Component& other) const override {
        if (auto* o = dynamic_cast<Skybox*>(&other)) o->material = material;
    }
};

}  // namespace rd
