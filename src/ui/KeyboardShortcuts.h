#pragma once
// Keys for desktop players. Escape is "back": it taps the close control of the topmost open
// panel that has one (settings, shop, spin, daily reward, rate-us; pause resumes), and does nothing
// when the topmost open panel has none (the home screen, the HUD, win screens). R restarts the
// level while playing, as the HUD's restart button does, once per level. Space and Return press
// the topmost panel's main button.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace rd {

class PanelBase;

class KeyboardShortcuts : public Behaviour {
public:
    void Update() override;

    /// Closes the topmost open panel if it can be closed; false when nothing closed.
    bool CloseTopmostPanel();
    /// The restart, only in the Playing state and only once; false when it did nothing.
    bool RestartLevel();
    /// Space or Return: taps the topmost open panel's main button (Play, Claim, Resume, Next,
    /// Collect, ...); false when that panel has none or it cannot be pressed.
    bool PressMainButton();

private:
    Ref<PanelBase> m_closing;  ///< closed by the last Escape, maybe still animating away
    bool m_restarting = false;
};

}  // namespace rd
