/*
 * Shows the save failure card once both a reason and the ready signal are in, in either order.
 * Start picks up a stored reason, the two event handlers record their half and call ShowOnce, and
 * m_shown then blocks any second showing. Two tweens fade the card in and out.
 */
#include "ui/UISaveNotice.h"

#include "base/EventManager.h"
#include "persistence/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace rd {

std::string UISaveNotice::TextOf(const std::string& reason) {
    return "Progress cannot be saved: " + reason;
}

bool UISaveNotice::IsShowing() const {
    return _card && _card->activeSelf();
}

void UISaveNotice::Start() {
    if (_card) _card->SetActive(false);
    EventManager::OnGameReady.Subscribe(this, &UISaveNotice::OnGameReady);
    if (!_saveSystem) return;
    _saveSystem->OnSaveFailed.Subscribe(this, &UISaveNotice::OnSaveFailed);
    // Start-up may have failed already, before this card existed.
    if (!_saveSystem->SaveProblem().empty()) m_reason = _saveSystem->SaveProblem();
}

void UISaveNotice::OnDestroy() {
    // Both fades carry this object as their target, so this one call ends them.
    TweenManager::I().Kill(this);
    EventManager::OnGameReady.Unsubscribe(this, &UISaveNotice::OnGameReady);
    if (_saveSystem) _saveSystem->OnSaveFailed.Unsubscribe(this, &UISaveNotice::OnSaveFailed);
}

void UISaveNotice::OnGameReady() {
    m_ready = true;
    ShowOnce();
}

void UISaveNotice::OnSaveFailed(const std::string& reason) {
    if (m_shown) return;
    // Until the card is shown, a later failure replaces the earlier reason.
    m_reason = reason;
    ShowOnce();
}

void UISaveNotice::ShowOnce() {
    if (m_shown || !m_ready || m_reason.empty() || !_card) return;
    m_shown = true;
    std::string text = TextOf(m_reason);
    Log::Info("Notice shown: " + text);
    if (_tmp) _tmp->SetText(text);
    _card->SetActive(true);
    CanvasGroup* group = _group.get();
    if (!group) return;
    // The callbacks can outlive the card, so they hold references that are tested on each use.
    Ref<CanvasGroup> ref = group;
    Ref<GameObject> card = _card;
    auto alpha = [ref] { return ref ? ref->alpha : 0.0f; };
    auto setAlpha = [ref](const float& a) {
        if (ref) ref->alpha = a;
    };
    group->alpha = 0;
    Tweens::To<float>(alpha, setAlpha, 1.0f, _fadeTime).SetUpdate(true).SetTarget(this);
    // Both tweens are created together, so the delay covers the fade-in too: by default it starts
    // at 6.3 s and ends at 6.6 s, when the card is switched off.
    Tweens::To<float>(alpha, setAlpha, 0.0f, _fadeTime)
        .SetDelay(_fadeTime + _showTime)
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([card] {
            if (card) card->SetActive(false);
        });
}

}  // namespace rd
