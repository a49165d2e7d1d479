/*
 * Draws a mesh bent by blend-shape weights and keeps one baked copy for the full mesh and one for
 * the lower-detail mesh. Setting a weight only marks both copies dirty; the work waits until
 * drawMesh or drawMeshAt asks for a mesh, when Deformed hands out either the source itself or a
 * copy that Bake has brought up to date. The draw calls are const, so the copies and the
 * lower-detail mesh are mutable caches. Both copies read the same weight list, which is sized by
 * the shared mesh.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <string_view>

namespace rd {

SkinnedMeshRenderer::SkinnedMeshRenderer(MeshPtr mesh, MaterialPtr material) {
    SetSharedMesh(std::move(mesh));
    SetSharedMaterial(std::move(material));
}

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
    m_mesh = std::move(mesh);
    m_weights.assign(m_mesh ? size_t(m_mesh->blendShapeCount()) : 0, 0.0f);
    m_baked = {};
    m_bakedLow = {};
    m_makeLow = nullptr;
    m_low.reset();
    m_lowBelowPixels = 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || size_t(index) >= m_weights.size()) return;
    weight = std::clamp(weight, 0.0f, 100.0f);
    // An unchanged weight leaves the copies clean, so setting the same value every frame costs no
    // bake.
    if (m_weights[size_t(index)] == weight) return;
    m_weights[size_t(index)] = weight;
    m_baked.dirty = true;
    m_bakedLow.dirty = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && size_t(index) < m_weights.size() ? m_weights[size_t(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetLowDetailMesh(std::function<MeshPtr()> make, float belowPixels) {
    m_makeLow = std::move(make);
    m_low.reset();
    m_bakedLow = {};
    m_lowBelowPixels = belowPixels;
}

const Mesh* SkinnedMeshRenderer::drawMesh() const {
    return m_mesh ? Deformed(*m_mesh, m_baked) : nullptr;
}

const Mesh* SkinnedMeshRenderer::drawMeshAt(float pixels) const {
    if (!m_mesh) return nullptr;
    // With a threshold of 80, a height of 80 still gets the full mesh and 79.9 the lower one. The
    // default threshold of 0 keeps the full mesh for every height from 0 up.
    if (pixels >= m_lowBelowPixels || (!m_low && !m_makeLow)) return drawMesh();
    if (!m_low) {
        m_low = m_makeLow();
        // Dropping the recipe makes this a single attempt: if it gave null, both members are now
        // empty and later calls leave at the test above.
        m_makeLow = nullptr;
        if (!m_low) return drawMesh();
    }
    return Deformed(*m_low, m_bakedLow);
}

const Mesh* SkinnedMeshRenderer::Deformed(const Mesh& src, Baked& baked) const {
    bool any = std::any_of(m_weights.begin(), m_weights.end(), [](float w) { return w > 0; });
    // With no weight above zero the source is drawn directly and a dirty copy stays dirty, so it
    // is rebuilt once a weight rises again.
    if (!any) return &src;
    if (baked.dirty || !baked.mesh) Bake(src, baked);
    // The renderer keeps ownership. Later bakes refill the same Mesh object, but SetSharedMesh
    // destroys it.
    return baked.mesh.get();
}

void SkinnedMeshRenderer::Bake(const Mesh& src, Baked& baked) const {
    if (!baked.mesh) {
        baked.mesh = std::make_unique<Mesh>();
        baked.mesh->dynamic = true;
    }
    Mesh& b = *baked.mesh;
    src.PrepareUpload();
    // Named once: a dented skin is baked again every frame its weights move.
    constexpr std::string_view kSuffix = " (Baked)";
    if (b.name.size() != src.name.size() + kSuffix.size() || !b.name.starts_with(src.name) ||
        !b.name.ends_with(kSuffix)) {
        b.name.assign(src.name);
        b.name.append(kSuffix);
    }
    // Each bake starts again from the source's arrays, since the offsets below are added in place
    // and would otherwise pile up from bake to bake.
    b.vertices = src.vertices;
    b.normals = src.normals;
    b.uv = src.uv;
    b.colors = src.colors;
    // Offsets move vertices but leave the index list alone, so it is copied for the first bake and
    // then kept while the sizes match.
    if (b.triangles.size() != src.triangles.size()) b.triangles = src.triangles;
    for (size_t s = 0; s < m_weights.size() && s < src.blendShapes.size(); ++s) {
        float w = m_weights[s] / 100.0f;
        if (w <= 0) continue;
        const BlendShape& shape = src.blendShapes[s];
        // An empty vertex list means one offset per mesh vertex, in order. Otherwise offset k
        // belongs to vertex shape.vertices[k]: with vertices {7, 12} and weight 25, vertex 12
        // moves by a quarter of deltaPositions[1].
        if (shape.vertices.empty()) {
            for (size_t i = 0; i < b.vertices.size() && i < shape.deltaPositions.size(); ++i)
                b.vertices[i] += shape.deltaPositions[i] * w;
            for (size_t i = 0; i < b.normals.size() && i < shape.deltaNormals.size(); ++i)
                b.normals[i] += shape.deltaNormals[i] * w;
            continue;
        }
        for (size_t k = 0; k < shape.vertices.size(); ++k) {
            const size_t i = shape.vertices[k];
            if (k < shape.deltaPositions.size() && i < b.vertices.size())
                b.vertices[i] += shape.deltaPositions[k] * w;
            if (k < shape.deltaNormals.size() && i < b.normals.size())
                b.normals[i] += shape.deltaNormals[k] * w;
        }
    }
    // The source bounds already enclose the dents (they press inward), so keep them.
    b.SetBounds(src.bounds());
    b.MarkChanged();
    baked.dirty = false;
}

void SkinnedMeshRenderer::CopySettingsTo(Component& other) const {
    Renderer::CopySettingsTo(other);
    if (auto* o = dynamic_cast<SkinnedMeshRenderer*>(&other)) {
        // Must come first, because it zeroes the weights and clears the copies and the
        // lower-detail settings that the next lines fill in. The baked copies are not shared; the
        // other renderer makes its own.
        o->SetSharedMesh(m_mesh);
        o->m_weights = m_weights;
        o->m_baked.dirty = true;
        o->m_bakedLow.dirty = true;
        o->m_makeLow = m_makeLow;
        o->m_low = m_low;
        o->m_lowBelowPixels = m_lowBelowPixels;
    }
}

}  // namespace rd
