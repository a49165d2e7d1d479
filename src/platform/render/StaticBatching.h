#pragma once
// Merges the static mesh renderers under a root that share a material (and layer and shadow
// settings) into one world-space mesh per group, so a level's scenery costs a few draw calls.
// The renderers stay: each is still culled on its own, still reports visibility, and the visible
// members of a group are drawn from the merged mesh in as few runs as possible: a few culled
// members between visible ones are drawn with them (the GPU clips them) rather than splitting
// the draw, while a disabled member or one outside the camera's mask is always left out. Moving a member
// afterwards does not move what is drawn. A member that takes its own material (material())
// leaves its group and is drawn alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace rd {

class GameObject;

struct StaticBatch {
    MeshPtr mesh;
    MaterialPtr material;
    struct Member {
        uint32_t firstIndex;
        uint32_t indexCount;
        int seenPass;  ///< last camera pass that took it
        int shadowPass;
        int livePass;  ///< last camera pass that found it enabled, in the culling mask and not hidden
        uint32_t placedVersion;  ///< its transform's version when merged: it stands there while equal
        Bounds bounds;           ///< where it was merged, in world space
    };
    std::vector<Member> members;
    Bounds bounds;
    int touchedPass = -1;  ///< camera pass that listed it for drawing
    /// Culled members spanning at most this many indices are drawn within one run.
    static constexpr uint32_t kBridgeIndices = 12288;
};

class StaticBatching {
public:
    /// Combines the active, enabled MeshRenderers under `root` (included). Returns the number of
    /// merged groups made; renderers already in a group are left alone.
    static int Combine(GameObject* root);
};

}  // namespace rd
