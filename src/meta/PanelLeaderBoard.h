#pragma once
#include "ui/PanelBase.h"

namespace rd {

/// The leaderboard shown after a normal win.
class PanelLeaderBoard : public PanelBase {};

}  // namespace rd
