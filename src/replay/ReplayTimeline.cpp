/*
 * Turns a pointer position on the bar into a fraction of the track and passes it to the viewer,
 * which does the seeking. Presses and drags share Along, and a press also looks at the mark it
 * reports.
 */
#include "replay/ReplayTimeline.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "replay/ReplayViewer.h"

namespace rd {

float ReplayTimeline::Along(const Vector2& screen, int& mark) const {
    mark = -1;
    RectTransform* bar = _bar.get();
    Vector2 local;
    if (!bar || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*bar, screen, local)) return 0;
    const Rect r = bar->rect();
    if (r.width <= 0) return 0;
    const float x = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    // Distances are compared in the bar's local units. Starting at kSnap makes it the widest
    // catch, and on a tie the later mark wins.
    float nearest = kSnap;
    for (size_t i = 0; i < _marks.size(); ++i) {
        const float d = std::abs(_marks[i] - x) * r.width;
        if (d <= nearest) {
            nearest = d;
            mark = int(i);
        }
    }
    return x;
}

void ReplayTimeline::OnPointerDown(PointerEventData& e) {
    ReplayViewer* viewer = _viewer.get();
    if (!viewer) return;
    int mark = -1;
    const float x = Along(e.position, mark);
    if (mark >= 0)
        viewer->JumpToBreak(size_t(mark));
    else
        viewer->Scrub(x);
}

void ReplayTimeline::OnDrag(PointerEventData& e) {
    ReplayViewer* viewer = _viewer.get();
    if (!viewer) return;
    int mark = -1;
    // The mark is ignored while dragging, so the playhead follows the pointer past break marks
    // without being caught.
    viewer->Scrub(Along(e.position, mark));
}

}  // namespace rd
