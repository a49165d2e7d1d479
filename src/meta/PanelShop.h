#pragma once
#include "ui/PanelBase.h"

namespace rd {

/// The skin shop.
class PanelShop : public PanelBase {};

}  // namespace rd
