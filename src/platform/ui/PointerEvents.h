#pragma once
// Pointer events as the interface sees them, and the interface a component implements to
// receive them (derive from it beside Behaviour).
//
// Routing (UIEventSystem): a press goes to the first component, from the hit graphic's object
// up through its parents, whose HandlesPress() is true; drags to the first whose HandlesDrag()
// is true (they may differ: a button inside a scroll view). A drag begins once the pointer has
// moved dragThreshold pixels from where it went down (at once when UseDragThreshold() is false);
// when the drag handler is not the press handler, the press is then released without a click.
// A click needs the release over the same press handler. Events reach only components that are
// active and enabled at the time.
#include "platform/core/Math.h"

namespace rd {

class GameObject;
class Graphic;

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0, 0};       ///< screen pixels, origin bottom-left
    Vector2 delta{0, 0};          ///< since the previous event of this finger
    Vector2 pressPosition{0, 0};  ///< where the finger went down
    Graphic* hit = nullptr;       ///< topmost raycast target under the pointer now
    bool dragging = false;
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool HandlesPress() const { return true; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool UseDragThreshold() const { return true; }

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    /// To the drag handler when the finger goes down (before any drag), e.g. to stop inertia.
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace rd
