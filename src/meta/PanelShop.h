#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "ui/PanelBase.h"

namespace rd {

class UIItemSkin;

/// The skin shop: tile i shows catalogue entry i; every showing rebuilds the tiles.
class PanelShop : public PanelBase {
public:
    std::vector<Ref<UIItemSkin>> _uIItemSkins;

    void ActiveMe(Callback callBack = {}) override;
    void LoadUI();
    void Close_OnClick();
};

}  // namespace rd
