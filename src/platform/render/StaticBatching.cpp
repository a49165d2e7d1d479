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
    // those facing the same way, in the order of their planes along that way: the ones a camera
    // is in front of are then one run of their side, not one run a building.
    struct Order {
        int side;
        float offset;
        MeshRenderer* renderer;
    };
    auto order = [](MeshRenderer* r) {
        const Vector4 plane = r->ShownPlane();
        const Vector3 n(plane), a = glm::abs(n);
        if (n == Vector3(0.0f)) return Order{0, 0.0f, r};
        const int axis = a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
        return Order{1 + 2 * axis + (n[axis] < 0 ? 1 : 0), plane.w, r};
    };
    for (auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        std::vector<Order> sorted;
        sorted.reserve(members.size());
        for (MeshRenderer* r : members) sorted.push_back(order(r));
        std::stable_sort(sorted.begin(), sorted.end(), [](const Order& a, const Order& b) {
            return a.side != b.side ? a.side < b.side : a.offset < b.offset;
        });
        for (size_t i = 0; i < sorted.size(); ++i) members[i] = sorted[i].renderer;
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
                                      r->transform().version(), r->bounds()});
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
