#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

/// Combines its object and children for static batching `_delayStart` seconds after it starts
/// (not in a run that shows nothing).
class StaticBatchingInStart : public Behaviour {
public:
    float _delayStart = 0;

    void Start() override { Invoke(&StaticBatchingInStart::Combine, _delayStart); }
    void Combine();
};

}  // namespace rd
