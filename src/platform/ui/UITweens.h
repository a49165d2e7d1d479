#pragma once
// Tweens of interface properties. Each uses its component as the target, so
// TweenManager::Kill(&component) stops them.
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rd::Tweens {

Tween DOColor(Graphic& g, const Color& to, float duration);
/// Adds its change to the colour, so it blends with other colour tweens of the same graphic.
Tween DOBlendableColor(Graphic& g, const Color& to, float duration);
Tween DOFade(Graphic& g, float alpha, float duration);
Tween DOFillAmount(Image& image, float to, float duration);
Tween DOAnchorPos(RectTransform& rt, const Vector2& to, float duration);
Tween DOAnchorPosX(RectTransform& rt, float to, float duration);
Tween DOAnchorPos3D(RectTransform& rt, const Vector3& to, float duration);

}  // namespace rd::Tweens
