#include "platform/render/Renderer2D.h"

namespace rd {

void Renderer2D::AddQuad(const Vertex2D (&c)[4], const Color& color, const Texture* texture,
                         const Vector4* clip) {
    uint32_t index = uint32_t(m_vertices.size() / 4);
    bool clipped = clip != nullptr;
    Vector4 rect = clipped ? *clip : Vector4(0);
    Batch* last = m_batches.empty() ? nullptr : &m_batches.back();
    if (last && last->texture == texture && last->clipped == clipped && (!clipped || last->clip == rect))
        ++last->quadCount;
    else
        m_batches.push_back({texture, clipped, rect, index, 1});
    for (const Vertex2D& v : c) m_vertices.push_back({v.position, v.uv, color});
}

void Renderer2D::AddRect(float x, float y, float w, float h, const Color& color, const Texture* texture,
                         const Vector4& uv, const Vector4* clip) {
    Vertex2D q[4] = {{{x, y}, {uv.x, uv.y}},
                     {{x, y + h}, {uv.x, uv.w}},
                     {{x + w, y + h}, {uv.z, uv.w}},
                     {{x + w, y}, {uv.z, uv.y}}};
    AddQuad(q, color, texture, clip);
}

void Renderer2D::Clear() {
    m_vertices.clear();
    m_batches.clear();
}

}  // namespace rd
