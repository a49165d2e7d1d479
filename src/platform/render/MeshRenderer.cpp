/*
 * Picks the mesh to draw, preferring the object's MeshFilter over the renderer's own mesh, and
 * caches both a found filter and a failed search.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace rd {

const Mesh* MeshRenderer::drawMesh() const {
    MeshFilter* filter = m_filter.get();
    if (!filter) {
        const auto& components = gameObject().components();
        const uint64_t newest = components.empty() ? 0 : components.back()->GetInstanceID();
        // A removal followed by an addition leaves the count equal but changes the newest id, so
        // both are compared.
        if (components.size() != m_missCount || newest != m_missNewest) {
            filter = GetComponent<MeshFilter>();
            m_filter = filter;
            m_missCount = filter ? 0 : components.size();
            m_missNewest = filter ? 0 : newest;
        }
    }
    if (filter && filter->mesh) return filter->mesh.get();
    return m_mesh.get();
}

MeshPtr MeshRenderer::sharedDrawMesh() const {
    // Must run first: drawMesh refreshes m_filter, which is read next.
    const Mesh* drawn = drawMesh();
    MeshFilter* filter = m_filter.get();
    if (filter && filter->mesh.get() == drawn) return filter->mesh;
    return m_mesh.get() == drawn ? m_mesh : nullptr;
}

void MeshRenderer::CopySettingsTo(Component& other) const {
    Renderer::CopySettingsTo(other);
    if (auto* o = dynamic_cast<MeshRenderer*>(&other)) o->m_mesh = m_mesh;
}

}  // namespace rd
