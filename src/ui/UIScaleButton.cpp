/*
 * Starts an endless back-and-forth scale tween and ends it on disable.
 */
#include "ui/UIScaleButton.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rd {

void UIScaleButton::Start() {
    Tweens::DOScale(transform(), _valueScale, _time).SetEase(_ease).SetLoops(-1, LoopType::Yoyo);
}

void UIScaleButton::OnDisable() {
    // No handle is kept, so the tween is found by its target.
    TweenManager::I().Kill(&transform());
}

}  // namespace rd
