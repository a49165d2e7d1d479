#pragma once
#include "base/VoidEventChannelSO.h"
#include "platform/core/Behaviour.h"

namespace rd {

/// Turns a channel event into the response list configured in the scene.
class VoidEventListener : public Behaviour {
public:
    VoidEventChannelSO* _channel = nullptr;
    Event<> OnEventRaised;

    void OnEnable() override {
        if (_channel) _channel->OnEventRaised.Subscribe(this, &VoidEventListener::Respond);
    }
    void OnDisable() override {
        if (_channel) _channel->OnEventRaised.Unsubscribe(this, &VoidEventListener::Respond);
    }
    void Respond() { OnEventRaised.Invoke(); }
};

}  // namespace rd
