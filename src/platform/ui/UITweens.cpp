/*
 * Builds each tween from a getter, a setter, an end value and a duration, then names the component
 * as its target. The lambdas hold the component by reference, so a tween must be killed before its
 * component is destroyed.
 */
#include "platform/ui/UITweens.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rd {

namespace Tweens {

Tween DOColor(Graphic& g, const Color& to, float duration) {
    // All four channels travel together as one vector, so this also writes alpha and competes with
    // a DOFade on the same graphic.
    Tween t = To<Vector4>([&g] { return g.color().ToVector4(); },
                          [&g](const Vector4& v) { g.SetColor(Color(v.x, v.y, v.z, v.w)); }, to.ToVector4(),
                          duration);
    t.SetTarget(&g);
    return t;
}

Tween DOBlendableColor(Graphic& g, const Color& to, float duration) {
    // The getter and setter match DOColor's; Blend in place of To is what makes the change
    // additive.
    Tween t = Blend<Vector4>([&g] { return g.color().ToVector4(); },
                             [&g](const Vector4& v) { g.SetColor(Color(v.x, v.y, v.z, v.w)); },
                             to.ToVector4(), duration);
    t.SetTarget(&g);
    return t;
}

Tween DOFade(Graphic& g, float alpha, float duration) {
    // Touches alpha alone, through SetAlpha, so the fade carries no stale red, green or blue.
    Tween t =
        To<float>([&g] { return g.color().a; }, [&g](const float& a) { g.SetAlpha(a); }, alpha, duration);
    t.SetTarget(&g);
    return t;
}

Tween DOFillAmount(Image& image, float to, float duration) {
    Tween t = To<float>([&image] { return image.fillAmount(); },
                        [&image](const float& v) { image.SetFillAmount(v); }, to, duration);
    t.SetTarget(&image);
    return t;
}

Tween DOAnchorPos(RectTransform& rt, const Vector2& to, float duration) {
    Tween t = To<Vector2>([&rt] { return rt.anchoredPosition(); },
                          [&rt](const Vector2& v) { rt.SetAnchoredPosition(v); }, to, duration);
    t.SetTarget(&rt);
    return t;
}

Tween DOAnchorPosX(RectTransform& rt, float to, float duration) {
    Tween t = To<float>([&rt] { return rt.anchoredPosition().x; },
                        [&rt](const float& x) {
                            // Reads y again at each step instead of keeping the starting value, so
                            // y can be moved by something else while x is tweened.
                            rt.SetAnchoredPosition({x, rt.anchoredPosition().y});
                        },
                        to, duration);
    t.SetTarget(&rt);
    return t;
}

Tween DOAnchorPos3D(RectTransform& rt, const Vector3& to, float duration) {
    Tween t = To<Vector3>([&rt] { return rt.anchoredPosition3D(); },
                          [&rt](const Vector3& v) { rt.SetAnchoredPosition3D(v); }, to, duration);
    t.SetTarget(&rt);
    return t;
}

}  // namespace Tweens
}  // namespace rd
