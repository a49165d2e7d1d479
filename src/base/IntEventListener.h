/*
 * Forwards each int raised on a channel asset to the component's own event while the component is
 * enabled.
 */
#pragma once
#include "base/IntEventChannelSO.h"
#include "platform/core/Behaviour.h"

namespace rd {

using IntEvent = Event<int>;

class IntEventListener : public Behaviour {
public:
    IntEventChannelSO* _channel = nullptr;
    IntEvent OnEventRaised;

    void OnEnable() override {
        if (_channel) _channel->OnEventRaised.Subscribe(this, &IntEventListener::Respond);
    }
    // Unsubscribes from the channel set at this moment, so `_channel` must not change while
    // enabled.
    void OnDisable() override {
        if (_channel) _channel->OnEventRaised.Unsubscribe(this, &IntEventListener::Respond);
    }
    void Respond(int value) { OnEventRaised.Invoke(value); }
};

}  // namespace rd
