/*
 * Starts a run of shakes at each enable, by default 3 loops of 0.15 s, and ends it on disable.
 */
#include "ui/UIShakeButton.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rd {

void UIShakeButton::OnEnable() {
    Tweens::DOShakeRotation(transform(), _duration, _shakingRotation, 10, 90, true)
        .SetLoops(_numLoopPerShake, LoopType::Yoyo);
}

void UIShakeButton::OnDisable() {
    TweenManager::I().Kill(&transform());
}

}  // namespace rd
