#include "ui/UIFade.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace rd {

void UIFade::Awake() {
    m_curImg = GetComponent<Image>();
}

void UIFade::Show() {
    if (!gameObject().activeInHierarchy() || !m_curImg) return;
    // One tween, kept and replayed; made again only when the old one was killed.
    if (!_tweener.IsActive())
        _tweener = Tweens::DOColor(*m_curImg, _showValue, DurationShow()).SetEase(_ease).SetAutoKill(false);
    m_curImg->SetColor(_hideValue);
    Tweens::ChangeValues<Vector4>(_tweener, _hideValue.ToVector4(), _showValue.ToVector4());
    _tweener.Restart();
}

}  // namespace rd
