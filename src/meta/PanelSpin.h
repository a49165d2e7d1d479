#pragma once
#include <cstdint>
#include <vector>

#include "audio/AudioCueKey.h"
#include "meta/SpinRewardInfo.h"
#include "platform/ui/Image.h"
#include "ui/PanelBase.h"

namespace rd {

class ButtonDayCount;
class SpinWheel;
class UIItemSpinReward;
class UIProgress;
class UIReceiveSkin;

/// The lucky-spin wheel (its draws and payouts come with the lucky spin).
class PanelSpin : public PanelBase {
public:
    SpinWheel* _spin = nullptr;
    SpritePtr _iconCoin;
    std::vector<UIItemSpinReward*> _uIItemSpinRewards;
    ButtonDayCount* _btnDayCount = nullptr;
    UIReceiveSkin* _uIReceiveSkin = nullptr;
    UIProgress* _uIProgress = nullptr;
    std::vector<TypeSpinReward> _configs;
    std::vector<int32_t> _coinReceives;
    std::vector<int32_t> _percentReceives;
    std::vector<SpinRewardInfo> _spinRewardInfos;
    int32_t _idReward = 0;
    AudioCueKey _audioKeySpin = AudioCueKey::Invalid;

    /// Stops the spin sound and deactivates the panel's object directly (not through the manager).
    void Close_Click();
};

}  // namespace rd
