#pragma once
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace rd {

/// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr m) : mesh(std::move(m)) {}
    MeshPtr mesh;

    void CopySettingsTo(Component& other) const override {
        if (auto* o = dynamic_cast<MeshFilter*>(&other)) o->mesh = mesh;
    }
};

}  // namespace rd
