/*
 * Puts its object on the first point and starts an endless tween to the second and back, ended on
 * disable. If either point is missing, nothing moves.
 */
#include "util/MoveBetweenTwoPoint.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace rd {

void MoveBetweenTwoPoint::Start() {
    Transform* a = _point1.get();
    Transform* b = _point2.get();
    if (!a || !b) return;
    transform().SetPosition(a->position());
    Tweens::DOMove(transform(), b->position(), _timeMove).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void MoveBetweenTwoPoint::OnDisable() {
    TweenManager::I().Kill(&transform());
}

}  // namespace rd
