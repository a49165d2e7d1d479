#pragma once
// The replay viewer's timeline bar: pressing or dragging along it scrubs to that moment; a
// press close to a break's mark (kSnap reference units) jumps to the break instead.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEvents.h"

namespace rd {

class RectTransform;
class ReplayViewer;

class ReplayTimeline : public Behaviour, public IPointerHandler {
public:
    static constexpr float kSnap = 24;

    Ref<ReplayViewer> _viewer;
    Ref<RectTransform> _bar;
    /// The marks' positions along the bar, 0 … 1, in the track's break order.
    std::vector<float> _marks;

    bool HandlesDrag() const override { return true; }
    bool UseDragThreshold() const override { return false; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    /// 0 … 1 along the bar under a screen point, and the distance in reference units to the
    /// nearest mark (index `mark`, or -1).
    float Along(const Vector2& screen, int& mark) const;
};

}  // namespace rd
