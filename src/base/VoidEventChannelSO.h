/*
 * An asset that signals its subscribers without passing them a value.
 */
#pragma once
#include "base/EventChannelBaseSO.h"
#include "platform/core/Event.h"

namespace rd {

class VoidEventChannelSO : public EventChannelBaseSO {
public:
    Event<> OnEventRaised;
    void RaiseEvent() { OnEventRaised.Invoke(); }
};

}  // namespace rd
