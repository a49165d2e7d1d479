/*
 * An asset that passes an int from a raiser to the subscribers of its event.
 */
#pragma once
#include "base/EventChannelBaseSO.h"
#include "platform/core/Event.h"

namespace rd {

class IntEventChannelSO : public EventChannelBaseSO {
public:
    Event<int> OnEventRaised;
    void RaiseEvent(int value) { OnEventRaised.Invoke(value); }
};

}  // namespace rd
