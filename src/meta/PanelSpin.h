#pragma once
// The lucky spin. The slot is drawn by weight before the wheel turns; the wheel then stops on
// it and pays it. Closing the panel mid-turn ends the turn at once and pays the drawn slot, so
// a spin the player has started (perhaps with a video) is never lost.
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
struct SkinInfo;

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

    /// Spins after which the progress bar is full.
    static constexpr int kSpinsForFullBar = 20;

    void Start() override;
    /// Rebuilds every slot's reward: skin slots offer the first locked spin skin of their group
    /// (group 0 for slot 1, group 1 for the others), or pay their coins when none is left.
    void InitReward();
    /// Slot i with chance weight i / sum of weights; weights of 0 or less never win. −1 (with an
    /// error) when no weight is positive.
    int32_t GetRandomReward() const;
    void FreeSpin_OnClick();
    /// A rewarded video, then a spin that uses one of today's video spins.
    void WatchAdsSpin_OnClick();
    /// Stops the spin sound and deactivates the panel's object directly (not through the manager).
    void Close_Click();
    void OnSpinDone(SpinRewardInfo rewardInfo);
    /// Pays money (saturating) or a skin; also used by the milestone buttons.
    void ReceiveReward(SpinRewardInfo rewardInfo);

    /// The first locked skin in catalogue order that the wheel can give, of that group; null when none.
    static const SkinInfo* LockSkinSpin(int32_t group);

private:
    /// Turns to a drawn slot; false when the wheel refused or nothing can be drawn.
    bool StartSpin();
    void ShowProgress();
};

}  // namespace rd
