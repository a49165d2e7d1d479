#pragma once
#include "ui/PanelBase.h"

namespace rd {

class GameObject;

/// The lobby of a normal level.
class PanelHome : public PanelBase {
public:
    Ref<GameObject> _panelJoystick;

    void ActiveMe(Callback callBack = {}) override;
    /// Only in the Lobby state (then the click sound); otherwise nothing at all.
    void StartGame_OnClick();
    void Shop_OnClick();
    void Setting_OnClick();
    void Spin_OnClick();
    void Daily_OnClick();
    /// The list of recorded levels (PanelReplays).
    void Replays_OnClick();
};

}  // namespace rd
