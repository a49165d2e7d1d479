#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"

namespace rd {

/// A tappable control. A tap (press and release over it) raises onClick while interactable.
/// The target graphic is tinted by state (normal, pressed, disabled).
class Button : public Behaviour {
public:
    Event<> onClick;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    /// Scale while pressed (1 = none).
    float pressedScale = 0.94f;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool pressed() const { return m_pressed; }
    void SetPressed(bool value) { m_pressed = value; }
    /// Raises onClick if interactable (what a completed tap does).
    void Click() {
        if (m_interactable && isActiveAndEnabled()) onClick.Invoke();
    }

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace rd
