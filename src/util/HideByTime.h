#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

/// Deactivates its object `_timeHide` seconds after each enable. A new enable replaces a hide
/// still pending from an earlier one, so a re-shown object gets its full time.
class HideByTime : public Behaviour {
public:
    float _timeHide = 1;

    void OnEnable() override;
    void Hide();
};

}  // namespace rd
