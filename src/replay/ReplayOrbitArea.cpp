#include "replay/ReplayOrbitArea.h"

#include "platform/input/Input.h"
#include "replay/ReplayViewer.h"

namespace rd {

void ReplayOrbitArea::OnDrag(PointerEventData& e) {
    // Two fingers pinch (the viewer zooms); only one turns the view.
    if (Input::touchCount() > 1) return;
    if (ReplayViewer* viewer = _viewer.get()) viewer->Orbit(e.delta);
}

}  // namespace rd
