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
    /// Shows the overlay after 0.5 s whatever `delay` says. The meter's distance tag is hidden
    /// from now on: the break view frames the body large, across the meter's side.
    void ShowUIXray(float delay);
    /// The tag comes back once the camera has blended back to the follow view.
    void HideUIXRay();
    /// Grows the text in 0.25 s, keeps it until 1.75 s, shrinks it away by 2.25 s.
    void ShowTextStatusBreak(const std::string& str);
    void Reload_OnClick();

    /// Seconds the camera takes to blend between the follow and the break views.
    float _tagHiddenAfterXRay = 0.5f;

private:
    Coroutine IE_ShowUIXray();
    Coroutine IE_ShowMeterTag();

    CoroutineId m_showTag = 0;
};

}  // namespace rd
