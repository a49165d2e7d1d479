/*
 * Slides a part between two anchored positions; each call jumps to its start position and then
 * makes a new tween to the other end.
 */
#include "ui/UIMove.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace rd {

void UIMove::Awake() {
    // Null when the transform is not a RectTransform, which turns Show and Hide into no-ops.
    m_curTrf = dynamic_cast<RectTransform*>(&transform());
}

void UIMove::Show() {
    if (!gameObject().activeInHierarchy() || !m_curTrf) return;
    m_curTrf->SetAnchoredPosition3D(_hidePos);
    _tweener = Tweens::DOAnchorPos3D(*m_curTrf, _showPos, DurationShow()).SetEase(_ease);
    // Fixes both ends, so the run does not depend on the position read from the part.
    Tweens::ChangeValues<Vector3>(_tweener, _hidePos, _showPos);
}

void UIMove::Hide() {
    if (!gameObject().activeInHierarchy() || !m_curTrf) return;
    m_curTrf->SetAnchoredPosition3D(_showPos);
    _tweener = Tweens::DOAnchorPos3D(*m_curTrf, _hidePos, DurationHide()).SetEase(_ease);
    Tweens::ChangeValues<Vector3>(_tweener, _showPos, _hidePos);
}

}  // namespace rd
