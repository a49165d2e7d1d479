#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace rd {

class GameObject;

/// Raises OnTriggerWithPlayer when an object tagged "Player" enters its trigger; a hook for
/// scene wiring that no game code subscribes to.
class CheckTriggerWithPlayer : public Behaviour {
public:
    Event<> OnTriggerWithPlayer;
    /// The entering collider's object.
    void OnTriggerWithObject(const GameObject& other);
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rd
