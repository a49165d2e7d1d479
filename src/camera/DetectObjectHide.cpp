#include "camera/DetectObjectHide.h"

#include "core/GamePlayController.h"
#include "level/LevelInfo.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"

namespace rd {

void DetectObjectHide::SetShown(GameObject& object, bool shown) {
    // The list is kept between calls (this runs twice a frame); a call made from inside finds
    // it taken and uses a fresh one.
    static std::vector<Renderer*> s_spare;
    std::vector<Renderer*> renderers;
    renderers.swap(s_spare);
    renderers.clear();
    object.GetComponentsInChildren<Renderer>(renderers, true);
    for (Renderer* r : renderers) r->SetEnabled(shown);
    renderers.clear();
    s_spare.swap(renderers);
}

void DetectObjectHide::Update() {
    GamePlayController* controller = GamePlayController::I();
    if (controller && controller->LevelInfo() && controller->LevelInfo()->TypeLevel == TypeLevel::Bonus)
        return;
    Transform* target = _target.get();
    if (!target || !target->gameObject().activeInHierarchy()) return;
    if (GameObject* hidden = _currentHide.get()) SetShown(*hidden, true);
    _currentHide.reset();

    Vector3 from = transform().position();
    Vector3 to = target->position() - from;
    float distance = glm::length(to);
    if (distance <= 1e-5f) return;
    if (RenderModule::ShowsNothing()) {
        // As the query would: the fall depends on when the simulation meets the scene.
        Physics::SyncTransforms();
        return;
    }
    _ray = Ray(from, to);
    RaycastHit hit;
    if (!Physics::Raycast(_ray.origin, _ray.direction, hit, distance, _layerCheck)) return;
    GameObject& blocker = hit.collider->gameObject();
    if (!blocker.CompareTag(Tag::HideObject)) return;
    _currentHide = &blocker;
    SetShown(blocker, false);
}

}  // namespace rd
