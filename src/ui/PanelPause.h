#pragma once
#include "ui/PanelBase.h"

namespace rd {

/// Shown while play is paused; its buttons resume, or leave the level for the lobby.
class PanelPause : public PanelBase {
public:
    void Resume_OnClick();
    void Home_OnClick();
};

}  // namespace rd
