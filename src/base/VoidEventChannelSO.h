#pragma once
#include "platform/core/Event.h"
#include "scenes/EventChannelBaseSO.h"

namespace rd {

class VoidEventChannelSO : public EventChannelBaseSO {
public:
    Event<> OnEventRaised;
    void RaiseEvent() { OnEventRaised.Invoke(); }
};

}  // namespace rd
