/*
 * Each Update projects the target into the viewport, casts a ray from this object to it and writes
 * the hole's position and size into the materials of every renderer hit. Awake must have found the
 * Camera on the same object first, since Update does nothing without it. The hit list is a member
 * so that its storage is reused from frame to frame.
 */
#include "camera/CutoutObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace rd {

void CutoutObject::Awake() {
    mainCamera = GetComponent<Camera>();
    m_hits.reserve(8);
}

void CutoutObject::Update() {
    Transform* target = targetObject.get();
    if (!target || !mainCamera) return;
    Vector3 v = mainCamera->WorldToViewportPoint(target->position());
    float aspect = Screen::aspect();
    // Viewport (0.5, 0.5) on a screen with aspect 2 becomes (0.5, 0.25).
    Vector4 pos(v.x, v.y / aspect, 0, 0);

    Vector3 from = transform().position();
    Vector3 to = target->position() - from;
    float distance = glm::length(to);
    // The division by `distance` below needs a length above zero to give a usable direction.
    if (distance <= 1e-5f) return;
    if (RenderModule::ShowsNothing()) {
        // The query would have brought the simulation up to date with the scene here, and the
        // fall depends on when that happens.
        Physics::SyncTransforms();
        return;
    }
    static const int kPosId = Shader::PropertyToID("_CutoutPos");
    static const int kSizeId = Shader::PropertyToID("_CutoutSize");
    static const int kFalloffId = Shader::PropertyToID("_FalloffSize");
    // The ray ends at the target, so walls behind the character get no hole.
    Physics::RaycastAll(from, to / distance, m_hits, distance, wallMask);
    for (const RaycastHit& hit : m_hits) {
        auto* renderer = hit.collider->gameObject().GetComponent<Renderer>();
        if (!renderer) continue;
        for (const MaterialPtr& m : renderer->instancedMaterials()) {
            if (!m) continue;
            m->SetVector(kPosId, pos);
            m->SetFloat(kSizeId, kCutoutSize);
            m->SetFloat(kFalloffId, kFalloffSize);
        }
    }
}

}  // namespace rd
