#pragma once
#include "ui/PanelBase.h"

namespace rd {

/// The best-deal offer of every fourth level.
class PanelBestDeal : public PanelBase {};

}  // namespace rd
