#pragma once
// One spin-count milestone of the lucky spin: pending below its count, then claimable until
// collected once (the claim is kept in the preferences under "ButtonRewardSpin_" + count).
#include <cstdint>
#include <string>

#include "meta/SpinRewardInfo.h"
#include "platform/core/Behaviour.h"

namespace rd {

class GameObject;
class Image;
class UIShakeButton;
struct SkinInfo;

class ButtonRewardSpin : public Behaviour {
public:
    Image* _icon = nullptr;
    GameObject* _reached = nullptr;   ///< the claimable marker
    GameObject* _received = nullptr;  ///< the claimed marker
    UIShakeButton* _uIShakeButton = nullptr;
    int32_t _countSpin = 0;  ///< spins needed
    SpinRewardInfo _reward;
    bool _isCanGet = false;
    const SkinInfo* _skinInfo = nullptr;  ///< whose icon a skin milestone shows

    /// Catalogue entry whose icon every skin milestone shows.
    static constexpr int kMilestoneSkinIcon = 7;

    std::string Key() const;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// Shows the pending, claimable or claimed state.
    void Check();
    /// Pays the milestone once, when claimable.
    void GetReward_OnClick();
};

}  // namespace rd
