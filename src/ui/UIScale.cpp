/*
 * Scales a part between two sizes; each call sets its start scale and then makes a new tween to
 * the other, with separate easing for showing and hiding.
 */
#include "ui/UIScale.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rd {

void UIScale::Awake() {
    m_curTrf = &transform();
}

void UIScale::Show() {
    if (!gameObject().activeInHierarchy()) return;
    // _hidePos and _showPos are scales here, despite their names.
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
