#pragma once
// Triangle data for a MeshCollider: positions and three indices per triangle. Kept apart from
// the renderer's mesh type; build one from its positions and indices.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace rd {

struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  ///< 3 per triangle; out-of-range triangles are skipped

    static std::shared_ptr<const PhysicsMesh> Create(std::vector<Vector3> vertices,
                                                     std::vector<uint32_t> indices) {
        auto m = std::make_shared<PhysicsMesh>();
        m->vertices = std::move(vertices);
        m->indices = std::move(indices);
        return m;
    }
};

}  // namespace rd
