#pragma once
#include <string>

#include "ui/PanelBase.h"

namespace rd {

/// Music, sound and vibration switches, a rate button and a close button.
class PanelSetting : public PanelBase {
public:
    /// The store page of the game: "market://details?id=" and the package identifier.
    static std::string StoreLink();
    void RateUs_OnClick();
    void Close_OnClick();
};

}  // namespace rd
