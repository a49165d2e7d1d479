#include "platform/render/StaticBatching.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace rd {

int StaticBatching::Combine(GameObject* root) {
    if (!root) return 0;
    std::vector<MeshRenderer*> renderers;
    root->GetComponentsInChildren<MeshRenderer>(renderers);
    using Key = std::tuple<Material*, int, int, bool>;
    std::map<Key, std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* r : renderers) {
        if (!r->isActiveAndEnabled() || r->m_batch || r->sharedMaterials().size() != 1 ||
            !r->sharedMaterial())
            continue;
        const Mesh* mesh = r->drawMesh();
        if (!mesh || mesh->indexCount() == 0) continue;
        groups[{r->sharedMaterial().get(), r->gameObject().layer(), int(r->shadowCastingMode),
                r->receiveShadows}]
            .push_back(r);
    }
    int made = 0;
    constexpr size_t kMaxVertices = 1u << 20;
    // What each merged mesh was made of, so it can be made again once the device has let go of
    // its copy; the merged mesh itself is then only kept by the device.
    using Sources = std::vector<std::pair<MeshPtr, Matrix4>>;
    auto keepOnDevice = [](const std::shared_ptr<StaticBatch>& batch, std::shared_ptr<Sources> sources) {
        if (!batch || !sources) return;
        batch->mesh->KeepOnDeviceOnly(
            [sources](Mesh& mesh) {
                mesh.Clear();
                for (const auto& [part, matrix] : *sources) {
                    mesh.Append(*part, matrix);
                    part->ReleaseArrays();
                }
            },
            /*keepPositions=*/false);  // drawn in runs, never merged into the shadow casters
    };
    // Members shown from one side only (windows on a building's four walls) go side by side with
    // those facing the same way, so the ones a camera sees make a few long runs, not one per
    // building.
    auto facing = [](const MeshRenderer* r) {
        const Vector3 n = r->ShownNormal();
        if (n == Vector3(0.0f)) return 0;
        const Vector3 a = glm::abs(n);
        const int axis = a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
        return 1 + 2 * axis + (n[axis] < 0 ? 1 : 0);
    };
    for (auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        std::vector<std::pair<int, MeshRenderer*>> sorted;
        sorted.reserve(members.size());
        for (MeshRenderer* r : members) sorted.emplace_back(facing(r), r);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < sorted.size(); ++i) members[i] = sorted[i].second;
        std::shared_ptr<StaticBatch> batch;
        std::shared_ptr<Sources> sources;
        for (MeshRenderer* r : members) {
            const Mesh& mesh = *r->drawMesh();
            if (!batch || batch->mesh->vertices.size() + size_t(mesh.vertexCount()) > kMaxVertices) {
                keepOnDevice(batch, std::move(sources));
                sources = std::make_shared<Sources>();
                batch = std::make_shared<StaticBatch>();
                batch->mesh = std::make_shared<Mesh>();
                batch->mesh->name = "Combined Mesh (root: " + root->name() + ")";
                batch->material = r->sharedMaterial();
                ++made;
            }
            uint32_t first = uint32_t(batch->mesh->triangles.size());
            const Matrix4& placed = r->transform().localToWorldMatrix();
            batch->mesh->Append(mesh, placed);
            if (MeshPtr part = r->sharedDrawMesh(); sources && part)
                sources->emplace_back(std::move(part), placed);
            else
                sources.reset();
            batch->members.push_back({first, uint32_t(batch->mesh->triangles.size()) - first, -1, -1, -1,
                                      r->transform().version()});
            batch->bounds = batch->mesh->bounds();
            r->m_batch = batch;
            r->m_batchSlot = uint32_t(batch->members.size() - 1);
        }
        keepOnDevice(batch, std::move(sources));
    }
    // A member drawn from its group needs its own arrays only to be drawn alone or merged again;
    // one that can be made again lets them go until then.
    for (auto& [key, members] : groups)
        if (members.size() >= 2)
            for (MeshRenderer* r : members)
                if (MeshPtr part = r->sharedDrawMesh()) part->ReleaseArrays();
    return made;
}

}  // namespace rd
