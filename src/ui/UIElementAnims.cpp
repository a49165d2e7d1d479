/*
 * Plays the fade, move and scale of panel parts. Awake caches what is animated; the animating
 * methods do nothing while the object is inactive in the hierarchy, else they put the part at its
 * start value and run a tween to the end value. The tween is kept in _tweener, which the base
 * class kills on disable. The fade replays one tween, while move and scale make a new one per
 * call.
 */
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "ui/UIFade.h"
#include "ui/UIMove.h"
#include "ui/UIScale.h"

namespace rd {

void UIFade::Awake() { m_curImg = GetComponent<Image>(); }

void UIFade::Show() {
    if (!gameObject().activeInHierarchy() || !m_curImg) return;
    // One tween, kept and replayed; made again only when the old one was killed.
    if (!_tweener.IsActive())
        _tweener = Tweens::DOColor(*m_curImg, _showValue, DurationShow()).SetEase(_ease).SetAutoKill(false);
    m_curImg->SetColor(_hideValue);
    // Sets both ends again on each replay, so changed colours take effect; duration and ease stay
    // as they were when the tween was made.
    Tweens::ChangeValues<Vector4>(_tweener, _hideValue.ToVector4(), _showValue.ToVector4());
    _tweener.Restart();
}

// Null when the transform is not a RectTransform; Show and Hide then do nothing.
void UIMove::Awake() { m_curTrf = dynamic_cast<RectTransform*>(&transform()); }

void UIMove::Show() {
    if (!gameObject().activeInHierarchy() || !m_curTrf) return;
    m_curTrf->SetAnchoredPosition3D(_hidePos);
    _tweener = Tweens::DOAnchorPos3D(*m_curTrf, _showPos, DurationShow()).SetEase(_ease);
    Tweens::ChangeValues<Vector3>(_tweener, _hidePos, _showPos);
}

void UIMove::Hide() {
    if (!gameObject().activeInHierarchy() || !m_curTrf) return;
    m_curTrf->SetAnchoredPosition3D(_showPos);
    _tweener = Tweens::DOAnchorPos3D(*m_curTrf, _hidePos, DurationHide()).SetEase(_ease);
    Tweens::ChangeValues<Vector3>(_tweener, _showPos, _hidePos);
}

void UIScale::Awake() { m_curTrf = &transform(); }

void UIScale::Show() {
    if (!gameObject().activeInHierarchy()) return;
    // Here _hidePos and _showPos hold scales, not positions.
    m_curTrf->SetLocalScale(_hidePos);
    _tweener = Tweens::DOScale(*m_curTrf, _showPos, DurationShow()).SetEase(_easeShow);
    Tweens::ChangeValues<Vector3>(_tweener, _hidePos, _showPos);
}

void UIScale::Hide() {
    if (!gameObject().activeInHierarchy()) return;
    m_curTrf->SetLocalScale(_showPos);
    _tweener = Tweens::DOScale(*m_curTrf, _hidePos, DurationHide()).SetEase(_easeHide);
    Tweens::ChangeValues<Vector3>(_tweener, _showPos, _hidePos);
}

}  // namespace rd
