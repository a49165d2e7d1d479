#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

/// Deactivates its object when the screen is touched, once `_timeCheckAfterEnable` seconds have
/// passed since it was enabled.
class HideByTouchScreen : public Behaviour {
public:
    float _timeCheckAfterEnable = 1.5f;
    float _timeActive = 0;

    void OnEnable() override;
    void Update() override;
};

}  // namespace rd
