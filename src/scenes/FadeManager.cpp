/*
 * While enabled, answers each fade request from the channel by setting an image to the start
 * colour and tweening it to the end colour.
 */
#include "scenes/FadeManager.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/UITweens.h"
#include "scenes/FadeChannelSO.h"

namespace rd {

void FadeManager::OnEnable() {
    if (_fadeChannelSO) _fadeChannelSO->OnEventRaised.Subscribe(this, &FadeManager::InitiateFade);
}

void FadeManager::OnDisable() {
    if (_fadeChannelSO) _fadeChannelSO->OnEventRaised.Unsubscribe(this, &FadeManager::InitiateFade);
}

void FadeManager::InitiateFade(bool fadeIn, float duration, Color) {
    if (!_imageComponent) return;
    // A fade still running would go on changing the same colour, so it is stopped before the new
    // start colour is set.
    TweenManager::I().Kill(_imageComponent.get(), false);
    _imageComponent->SetColor(fadeIn ? Color::Clear() : Color::Black());
    Tweens::DOBlendableColor(*_imageComponent, fadeIn ? Color::Black() : Color::Clear(), duration);
}

}  // namespace rd
