#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace rd {

/// A tappable control. A tap (press and release over it) raises onClick while interactable.
/// The target graphic is tinted by state (normal, pressed, disabled), fading over fadeDuration
/// seconds of unscaled time, and the button's subtree is drawn at pressedScale while pressed.
/// Interactable also needs every enclosing CanvasGroup to be interactable.
class Button : public Behaviour, public IPointerHandler {
public:
    Event<> onClick;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    /// Scale while pressed (1 = none).
    float pressedScale = 0.94f;
    float fadeDuration = 0.1f;  ///< seconds

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool pressed() const { return m_pressed; }
    void SetPressed(bool value) { m_pressed = value; }
    /// Raises onClick if interactable (what a completed tap does).
    void Click() {
        if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
    }
    /// Interactable here and in every enclosing canvas group.
    bool IsInteractable() const;

    /// The tint the current state asks for.
    Color StateColor() const;
    /// Advances the tint and press scale towards the state (the canvas pass calls it per frame).
    void UpdateTransition(float unscaledDelta);
    float visualScale() const { return m_visualScale; }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_transitionStarted = false;
    Color m_tintFrom = Color::White(), m_tintTo = Color::White();
    float m_tintT = 1;
    float m_visualScale = 1;
};

}  // namespace rd
