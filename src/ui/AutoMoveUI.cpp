/*
 * Loops a linear back-and-forth tween on the object's anchored position for as long as it is
 * enabled.
 */
#include "ui/AutoMoveUI.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace rd {

void AutoMoveUI::OnEnable() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    rt->SetAnchoredPosition3D(_posFrom);
    Tweens::DOAnchorPos3D(*rt, _posTo, _timeMove).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void AutoMoveUI::OnDisable() {
    // The endless tween never completes by itself; without this, each enable would add another
    // one.
    TweenManager::I().Kill(&transform());
}

}  // namespace rd
