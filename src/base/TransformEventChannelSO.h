/*
 * An asset that hands a Transform pointer from a raiser to the subscribers of its event.
 */
#pragma once
#include "base/EventChannelBaseSO.h"
#include "platform/core/Event.h"

namespace rd {

class Transform;

class TransformEventChannelSO : public EventChannelBaseSO {
public:
    Event<Transform*> OnEventRaised;
    void RaiseEvent(Transform* value) { OnEventRaised.Invoke(value); }
};

}  // namespace rd
