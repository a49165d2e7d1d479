#pragma once
#include <vector>

#include "ui/PanelBase.h"

namespace rd {

class UIItemSkin;

/// The skin shop: tile i shows catalogue entry i.
class PanelShop : public PanelBase {
public:
    std::vector<UIItemSkin*> _uIItemSkins;

    void Close_OnClick();
};

}  // namespace rd
