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
    /// Called with the entering collider's object by the physics integration.
    void OnTriggerWithObject(const GameObject& other);
};

}  // namespace rd
