#pragma once
#include "platform/core/Event.h"
#include "scenes/EventChannelBaseSO.h"

namespace rd {

class IntEventChannelSO : public EventChannelBaseSO {
public:
    Event<int> OnEventRaised;
    void RaiseEvent(int value) { OnEventRaised.Invoke(value); }
};

}  // namespace rd
