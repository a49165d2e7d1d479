#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/render/VisibilityListener.h"

namespace rd {

/// Raises OnVisible when the renderer on its object becomes visible to some camera and
/// OnInvisible when it stops being visible to all.
class VisibleRenderEvent : public Behaviour, public VisibilityListener {
public:
    Event<> OnVisible;
    Event<> OnInvisible;

    void OnBecameVisible() override { OnVisible.Invoke(); }
    void OnBecameInvisible() override { OnInvisible.Invoke(); }
};

}  // namespace rd
