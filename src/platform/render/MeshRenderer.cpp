#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace rd {

const Mesh* MeshRenderer::drawMesh() const {
    MeshFilter* filter = m_filter.get();
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        m_filter = filter;
    }
    if (filter && filter->mesh) return filter->mesh.get();
    return m_mesh.get();
}

void MeshRenderer::CopySettingsTo(Component& other) const {
    Renderer::CopySettingsTo(other);
    if (auto* o = dynamic_cast<MeshRenderer*>(&other)) o->m_mesh = m_mesh;
}

}  // namespace rd
