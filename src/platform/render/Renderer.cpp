/*
 * Holds a renderer's materials with a parallel list of flags telling which are already its own
 * copies, works out its world box and the side it can be seen from, and enters it in the registry
 * while enabled. Setting materials clears the flags; asking for own copies clones what is still
 * shared and sets them. Both lists must keep the same length. The registry rewrites m_index when
 * it fills a hole, so the slot is current when the renderer is disabled.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/StaticBatching.h"

namespace rd {

const MaterialPtr& Renderer::sharedMaterial() const {
    // The result is a reference, so the empty case needs a null pointer that outlives the call.
    static const MaterialPtr none;
    return m_materials.empty() ? none : m_materials.front();
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_instanced.push_back(false);
    } else {
        m_materials[0] = std::move(material);
        // The new material counts as shared again, so the next material() clones it instead of
        // changing it for everyone.
        m_instanced[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    m_materials = std::move(materials);
    m_instanced.assign(m_materials.size(), false);
}

Material* Renderer::material() {
    if (m_materials.empty() || !m_materials[0]) return nullptr;
    if (!m_instanced[0]) {
        m_materials[0] = m_materials[0]->Clone();
        m_instanced[0] = true;
    }
    return m_materials[0].get();
}

// Null entries are skipped, so places can shift: A, null, B gives a list of two with B at 1.
// instancedMaterials() keeps the places.
std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < m_materials.size(); ++i) {
        if (!m_materials[i]) continue;
        if (!m_instanced[i]) {
            m_materials[i] = m_materials[i]->Clone();
            m_instanced[i] = true;
        }
        out.push_back(m_materials[i].get());
    }
    return out;
}

const std::vector<MaterialPtr>& Renderer::instancedMaterials() {
    for (size_t i = 0; i < m_materials.size(); ++i) {
        if (!m_materials[i] || m_instanced[i]) continue;
        m_materials[i] = m_materials[i]->Clone();
        m_instanced[i] = true;
    }
    return m_materials;
}

Bounds Renderer::bounds() const {
    // boxMesh spares a deformed mesh its work; without a mesh the box is a point at the
    // transform's position.
    const Mesh* mesh = boxMesh();
    if (!mesh) return Bounds(transform().position(), Vector3(0.0f));
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void Renderer::SetShownFrom(const Vector3& normal, const Vector3& point, float grazing) {
    m_hasShownFrom = true;
    m_shownNormal = normal;
    m_shownPoint = point;
    m_shownGrazing = std::max(grazing, 0.0f);
}

Vector4 Renderer::ShownPlane() const {
    if (!m_hasShownFrom) return Vector4(0.0f);
    const Matrix4& m = transform().localToWorldMatrix();
    // Normals go through the inverse transpose, since under uneven scale the plain matrix would
    // tilt them off the plane.
    const Vector3 n = glm::normalize(glm::transpose(glm::inverse(glm::mat3(m))) * m_shownNormal);
    return Vector4(n, glm::dot(n, Vector3(m * Vector4(m_shownPoint, 1.0f))));
}

bool Renderer::ShownTo(const Vector3& eye, const Vector3& forward, bool perspective,
                       const Bounds& bounds) const {
    if (!m_hasShownFrom) return true;
    const Vector4 plane = ShownPlane();
    const Vector3 n(plane);
    // Facing the front gives 1, looking along the plane 0 and from behind -1; with no grazing an
    // edge-on view is already left out.
    if (!perspective) return glm::dot(n, -forward) > -m_shownGrazing;
    // Positive when the eye is behind the plane. With grazing 0.2 and the box centre 10 away, the
    // renderer still shows up to 2 behind it.
    const float behind = plane.w - glm::dot(n, eye);
    if (behind < 0.0f) return true;
    return behind < m_shownGrazing * glm::length(bounds.center - eye);
}

// This is the registry's live list: enabling or disabling a renderer while looping over it changes
// it underfoot.
const std::vector<Renderer*>& Renderer::all() {
    static const std::vector<Renderer*> kNone;
    RenderRegistry* registry = RenderRegistry::Find();
    return registry ? registry->renderers() : kNone;
}

void Renderer::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Get()) registry->AddRenderer(*this, m_index);
}

void Renderer::OnDisable() {
    // Find, not Get: disabling must not make a registry just to leave it.
    if (RenderRegistry* registry = RenderRegistry::Find()) registry->RemoveRenderer(m_index);
    m_visible = false;
}

void Renderer::CopySettingsTo(Component& other) const {
    if (auto* o = dynamic_cast<Renderer*>(&other)) {
        o->shadowCastingMode = shadowCastingMode;
        o->receiveShadows = receiveShadows;
        o->m_hasShownFrom = m_hasShownFrom;
        o->m_shownNormal = m_shownNormal;
        o->m_shownPoint = m_shownPoint;
        o->m_shownGrazing = m_shownGrazing;
        // The list is copied but its materials are shared, own copies included; the flags start
        // cleared, so the other renderer clones before changing values.
        o->SetSharedMaterials(m_materials);
    }
}

const Mesh* Renderer::staticBatchMesh() const {
    return m_batch ? m_batch->mesh.get() : nullptr;
}

}  // namespace rd
