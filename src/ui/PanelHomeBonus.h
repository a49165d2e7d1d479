#pragma once
#include "ui/PanelBase.h"

namespace rd {

/// The lobby of a bonus level: a start button only.
class PanelHomeBonus : public PanelBase {
public:
    /// Starts whatever the state.
    void StartGame_OnClick();
};

}  // namespace rd
