#pragma once
// The replay viewer's 3D view as a pointer target: a drag over it turns the free camera.
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEvents.h"

namespace rd {

class ReplayViewer;

class ReplayOrbitArea : public Behaviour, public IPointerHandler {
public:
    Ref<ReplayViewer> _viewer;

    bool HandlesDrag() const override { return true; }
    void OnDrag(PointerEventData& e) override;
};

}  // namespace rd
