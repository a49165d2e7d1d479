#pragma once
#include "ui/PanelBase.h"

namespace rd {

/// Sound, music and vibration switches (their toggles come with the settings screen).
class PanelSetting : public PanelBase {};

}  // namespace rd
