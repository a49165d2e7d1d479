/*
 * An asset that hands a GameObject pointer from a raiser to the subscribers of its event.
 */
#pragma once
#include "platform/core/Asset.h"
#include "platform/core/Event.h"

namespace rd {

class GameObject;

class GameObjectEventChannelSO : public Asset {
public:
    Event<GameObject*> OnEventRaised;
    void RaiseEvent(GameObject* value) { OnEventRaised.Invoke(value); }
};

}  // namespace rd
