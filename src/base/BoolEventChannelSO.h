/*
 * An asset that passes a bool from whoever calls RaiseEvent to the subscribers of its event.
 */
#pragma once
#include "platform/core/Asset.h"
#include "platform/core/Event.h"

namespace rd {

class BoolEventChannelSO : public Asset {
public:
    Event<bool> OnEventRaised;
    void RaiseEvent(bool value) { OnEventRaised.Invoke(value); }
    /// Removes every subscriber.
    void UnsubscribeAll() { OnEventRaised.Clear(); }
};

}  // namespace rd
