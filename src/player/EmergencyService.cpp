/*
 * Activates the object, slides it in two straight legs to the height-zero point under a given
 * transform, then wins the level. Show takes that point and two level directions once, and
 * IE_Arrive works from these copies, so later motion of the transform does not bend the path.
 */
#include "player/EmergencyService.h"

#include "core/GameMaster.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rd {

void EmergencyService::Show(Transform* rootIK) {
    gameObject().SetActive(true);
    if (!rootIK) return;
    auto flat = [](Vector3 v) {
        v.y = 0;
        float len = glm::length(v);
        return len > 1e-6f ? v / len : Vector3(0.0f);
    };
    Vector3 root = rootIK->position();
    StartCoroutine(IE_Arrive(Vector3(root.x, 0, root.z), flat(rootIK->forward()), flat(rootIK->right())));
}

Coroutine EmergencyService::IE_Arrive(Vector3 p, Vector3 f, Vector3 r) {
    Transform& t = transform();
    if (r != Vector3(0.0f)) t.SetRotation(glm::quatLookAtLH(-r, Vector3(0, 1, 0)));
    // With p at the origin, f = +z and r = +x, the path is (5, 0, 2.5), (0, 0, 2.5), then the
    // origin.
    t.SetPosition(p + 2.5f * f + 5.0f * r);
    Tweens::DOMove(t, p + 2.5f * f, 1.0f).SetEase(Ease::Linear);
    co_await WaitForSeconds(1.0f);
    Tweens::DOMove(t, p, 0.5f).SetEase(Ease::Linear);
    co_await WaitForSeconds(0.5f);
    co_await WaitForSeconds(0.5f);
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}

}  // namespace rd
