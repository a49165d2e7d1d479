#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace rd {

/// Pulses the object's scale forever from its first frame (not again after a re-enable).
class UIScaleButton : public Behaviour {
public:
    Vector3 _valueScale{1.05f};
    float _time = 1;  ///< seconds per half cycle
    Ease _ease = Ease::Linear;

    void Start() override;
    void OnDisable() override;
};

}  // namespace rd
