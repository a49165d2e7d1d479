#pragma once
#include "ui/PanelBase.h"

namespace rd {

class PanelPause : public PanelBase {};

}  // namespace rd
