#pragma once
#include <cstdint>

#include "meta/SpinRewardInfo.h"
#include "platform/core/Behaviour.h"

namespace rd {

class GameObject;
class Image;
class UIShakeButton;
struct SkinInfo;

/// One spin-count milestone along the lucky spin's progress bar.
class ButtonRewardSpin : public Behaviour {
public:
    Image* _icon = nullptr;
    GameObject* _reached = nullptr;
    GameObject* _received = nullptr;
    UIShakeButton* _uIShakeButton = nullptr;
    int32_t _countSpin = 0;
    SpinRewardInfo _reward;
    bool _isCanGet = false;
    const SkinInfo* _skinInfo = nullptr;
};

}  // namespace rd
