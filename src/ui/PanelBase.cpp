/*
 * Takes a panel through its life on screen: build on first use, activate, animate the parts in,
 * and later animate them out before deactivating. ActiveMe and DeActiveMe wrap Show and Hide,
 * which start every part's tween together and hang the callback on a timer as long as the slowest
 * part.
 */
#include "ui/PanelBase.h"

#include <algorithm>

#include "base/ClassName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/tween/Tweens.h"
#include "ui/UIElementAnim.h"

namespace rd {

std::string PanelBase::PanelName() const {
    return ClassName(typeid(*this));
}

void PanelBase::EnsureBuilt() {
    if (!m_builder) return;
    // Moved out and cleared before the call, so a builder that leads back here finds nothing left
    // to run.
    std::function<void()> build = std::move(m_builder);
    m_builder = nullptr;
    build();
}

void PanelBase::ActiveMe(Callback callBack) {
    EnsureBuilt();
    Trace::Event("panel_show", "panel", PanelName());
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    Show([callBack] {
        if (callBack) callBack();
    });
}

void PanelBase::DeActiveMe(Callback callBack) {
    Trace::Event("panel_hide", "panel", PanelName());
    Ref<GameObject> self = &gameObject();
    Hide([self, callBack] {
        // The object is switched off only after the hide animation, yet before the caller's
        // callback, which therefore finds the panel already closed.
        if (self && self->activeSelf()) self->SetActive(false);
        if (callBack) callBack();
    });
}

void PanelBase::Show(Callback callBack) {
    float longest = 0;
    for (const Ref<UIElementAnim>& anim : m_elementAnims) {
        if (!anim) continue;
        anim->Show();
        if (m_unscaledTime) anim->_tweener.SetUpdate(true);
        // Parts of 0.2 s and 0.5 s give a wait of 0.5 s, not 0.7 s, because they play together.
        longest = std::max(longest, anim->DurationShow());
    }
    // Targeted at the panel: a panel destroyed before the end never calls back into freed code.
    Tweens::Timer(longest)
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .SetUpdate(m_unscaledTime)
        .OnComplete(std::move(callBack));
}

void PanelBase::Hide(Callback callBack) {
    float longest = 0;
    for (const Ref<UIElementAnim>& anim : m_elementAnims) {
        if (!anim) continue;
        anim->Hide();
        if (m_unscaledTime) anim->_tweener.SetUpdate(true);
        longest = std::max(longest, anim->DurationHide());
    }
    Tweens::Timer(longest)
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .SetUpdate(m_unscaledTime)
        .OnComplete(std::move(callBack));
}

}  // namespace rd
