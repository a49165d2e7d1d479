#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

/// Destroys its object `_timeDelay` seconds after it starts.
class DestroyByTime : public Behaviour {
public:
    float _timeDelay = 1;

    void Start() override { Invoke(&DestroyByTime::DestroyMe, _timeDelay); }
    void DestroyMe();
};

}  // namespace rd
