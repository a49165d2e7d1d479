#pragma once
#include "ui/PanelBase.h"

namespace rd {

/// The lucky-spin wheel.
class PanelSpin : public PanelBase {};

}  // namespace rd
