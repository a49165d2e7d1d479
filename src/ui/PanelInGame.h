#pragma once
#include <string>
#include <vector>

#include "ui/PanelBase.h"

namespace rd {

class GameObject;
class Text;
class UIBoneStatus;
class UIProgressBar;

/// The in-game HUD: height meter, skeleton, praise text, x-ray overlay, joystick, restart.
class PanelInGame : public PanelBase {
public:
    Ref<::rd::UIBoneStatus> _uiBoneStatus;
    Ref<::rd::UIProgressBar> _uIProgressBar;
    Ref<GameObject> _joystick;  ///< the joystick control's object
    Ref<GameObject> _uiXRay;
    Ref<Text> _tmpStatusBreak;
    std::vector<Ref<GameObject>> _activeInBonusLevels;
    std::vector<Ref<GameObject>> _deactiveInBonusLevels;

    ::rd::UIBoneStatus* UIBoneStatus() const;
    ::rd::UIProgressBar* UIProgressBar() const;
    GameObject* Joystick() const;

    void ActiveMe(Callback callBack = {}) override;
    /// Shows the overlay after 0.5 s whatever `delay` says.
    void ShowUIXray(float delay);
    void HideUIXRay();
    /// Grows the text in 0.25 s, keeps it until 1.75 s, shrinks it away by 2.25 s.
    void ShowTextStatusBreak(const std::string& str);
    void Reload_OnClick();

private:
    Coroutine IE_ShowUIXray();
};

}  // namespace rd
