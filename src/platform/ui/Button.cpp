/*
 * Turns pointer events into a pressed flag and clicks, and eases the tint and scale towards the
 * state that flag and the canvas groups give. State is read anew on each UpdateTransition, so no
 * event is needed when a group changes.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace rd {

bool Button::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(transform());
}

Color Button::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    return m_pressed ? pressedColor : normalColor;
}

void Button::UpdateTransition(float dt) {
    Color target = StateColor();
    float targetScale = (m_pressed && IsInteractable()) ? pressedScale : 1.0f;
    if (!m_transitionStarted || fadeDuration <= 0) {
        m_transitionStarted = true;
        m_tintFrom = m_tintTo = target;
        m_tintT = 1;
        m_visualScale = targetScale;
    } else {
        if (!(target == m_tintTo)) {
            // Fades from the tint now shown, so a change in mid-fade does not jump.
            m_tintFrom = targetGraphic ? targetGraphic->tintColor() : m_tintTo;
            m_tintTo = target;
            m_tintT = 0;
        }
        m_tintT = Mathf::Clamp01(m_tintT + dt / fadeDuration);
        // Full travel takes fadeDuration: 0.06 over 0.1 s is 0.6 per second, or 0.01 per frame at
        // 60 fps.
        float speed = std::abs(1.0f - pressedScale) / fadeDuration;
        m_visualScale = Mathf::MoveTowards(m_visualScale, targetScale, speed * dt);
    }
    if (targetGraphic) targetGraphic->SetTintColor(Lerp(m_tintFrom, m_tintTo, m_tintT));
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) m_pressed = true;
}

void Button::OnPointerUp(PointerEventData&) {
    m_pressed = false;
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::OnEnable() {
    // Shown in its state at once, with no fade from a stale one.
    m_transitionStarted = false;
    UpdateTransition(0);
}

// A release may not arrive while disabled.
void Button::OnDisable() {
    m_pressed = false;
}

}  // namespace rd
