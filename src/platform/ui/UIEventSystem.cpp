/*
 * Turns raw pointer events into press, drag and click calls on interface components. HandlePointer
 * raycasts the point, finds the finger's record and either starts a press, advances a drag or
 * hands over to Release. The record carries the press and drag owners from one event to the next,
 * and Live checks them again before calls in later events, since a component may be disabled in
 * between. CancelAll ends every held finger through the same Release, so handlers get their
 * closing calls there too.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIModule.h"

namespace rd {
namespace {

// Climbs from t to the root and returns the first enabled handler that want accepts. owner, if
// given, receives the component behind it, or null when none is found, so callers can compare
// owners directly.
template <class Want>
IPointerHandler* FindHandler(Transform* t, Component** owner, Want want) {
    for (; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<IPointerHandler*>(c.get());
            if (h && want(*h)) {
                if (owner) *owner = c.get();
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

IPointerHandler* Live(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<IPointerHandler*>(c) : nullptr;
}

}  // namespace

IPointerHandler* FindPressHandler(Transform* t, Component** owner) {
    return FindHandler(t, owner, [](const IPointerHandler& h) { return h.HandlesPress(); });
}
IPointerHandler* FindDragHandler(Transform* t, Component** owner) {
    return FindHandler(t, owner, [](const IPointerHandler& h) { return h.HandlesDrag(); });
}

UIEventSystem::UIEventSystem(Engine&) {}

// Adds a record for an unknown id. That may move the vector's storage, so a reference from an
// earlier call must not be kept across a call with a new id.
UIEventSystem::Finger& UIEventSystem::FingerFor(int id) {
    for (Finger& f : m_fingers)
        if (f.id == id) return f;
    m_fingers.push_back({});
    m_fingers.back().id = id;
    return m_fingers.back();
}

const UIEventSystem::Finger* UIEventSystem::FindFinger(int id) const {
    for (const Finger& f : m_fingers)
        if (f.id == id) return &f;
    return nullptr;
}

UIEventSystem::RaycastRole UIEventSystem::RoleOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    // std::less gives unrelated pointers a total order, which the raw < operator does not promise.
    // Inserting at the found position keeps the list sorted for the next search.
    auto at = std::lower_bound(
        m_roles.begin(), m_roles.end(), type,
        [](const auto& entry, const std::type_info* t) { return std::less<>()(entry.first, t); });
    if (at != m_roles.end() && at->first == type) return at->second;
    RaycastRole role = dynamic_cast<const Graphic*>(&c)       ? RaycastRole::Graphic
                       : dynamic_cast<const CanvasGroup*>(&c) ? RaycastRole::Group
                       : dynamic_cast<const RectMask2D*>(&c)  ? RaycastRole::Mask
                                                              : RaycastRole::None;
    m_roles.insert(at, {type, role});
    return role;
}

// Visits objects in drawing order and overwrites best on each match, so the last one, drawn on
// top, wins. Returning early skips the object and its whole subtree.
void UIEventSystem::RaycastWalk(Transform& t, const Matrix4& canvasToScreen, const Vector2& p,
                                Graphic*& best) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    auto* rt = t.asRectTransform();
    // Every object under the root canvas has that canvas's screen matrix: the point is placed on
    // this rectangle once, for its mask and its graphics alike, without looking up the canvas.
    int inside = -1;
    auto contains = [&] {
        if (inside < 0)
            inside = RectTransformUtility::RectangleContainsScreenPoint(
                *rt, canvasToScreen * t.localToWorldMatrix(), p);
        return inside == 1;
    };
    // Held back until all components are seen: a group or mask listed after the graphic can still
    // rule it out.
    Graphic* found = nullptr;
    for (const auto& comp : go.components()) {
        Component* c = comp.get();
        if (!c->isActiveAndEnabled()) continue;
        switch (RoleOf(*c)) {
            case RaycastRole::Graphic: {
                auto* g = static_cast<Graphic*>(c);
                if (rt && g->raycastTarget && contains()) found = g;
                break;
            }
            case RaycastRole::Group:
                if (!static_cast<CanvasGroup*>(c)->blocksRaycasts) return;  // nothing below catches pointers
                break;
            case RaycastRole::Mask:
                if (rt && !contains()) return;
                break;
            case RaycastRole::None:
                break;
        }
    }
    if (found) best = found;
    for (Transform* child : t.children()) RaycastWalk(*child, canvasToScreen, p, best);
}

Graphic* UIEventSystem::Raycast(const Vector2& p) {
    UIModule& ui = UIModule::I();
    // Layout must be current before rectangles are tested. Canvases are then walked in list order,
    // so a match in a later canvas replaces one from an earlier canvas.
    ui.UpdateLayout();
    Graphic* best = nullptr;
    for (Canvas* c : ui.canvases())
        if (c->isActiveAndEnabled() && Canvas::Of(c->transform()) == c)
            RaycastWalk(c->transform(), c->WorldToScreenMatrix(), p, best);
    return best;
}

void UIEventSystem::HandlePointer(int fingerId, PointerPhase phase, const Vector2& pos) {
    Finger& f = FingerFor(fingerId);
    Graphic* hit = Raycast(pos);
    PointerEventData e;
    e.fingerId = fingerId;
    e.position = pos;
    // Taken before f.position is overwritten below, so it is the movement since the finger's
    // previous event.
    e.delta = f.down ? pos - f.position : Vector2(0);
    e.hit = hit;
    f.hit = hit;

    if (phase == PointerPhase::Began ||
        (!f.down && (phase == PointerPhase::Moved || phase == PointerPhase::Stationary))) {
        // A finger first seen mid-touch starts here too.
        if (f.down) Release(f, e, true);
        f.down = true;
        f.position = f.pressPosition = pos;
        f.dragging = false;
        e.pressPosition = pos;
        e.delta = Vector2(0);
        Transform* start = hit ? &hit->transform() : nullptr;
        Component* pressOwner = nullptr;
        Component* dragOwner = nullptr;
        IPointerHandler* press = FindPressHandler(start, &pressOwner);
        FindDragHandler(start, &dragOwner);
        f.press = pressOwner;
        f.drag = dragOwner;
        f.eligibleForClick = press != nullptr;
        if (press) press->OnPointerDown(e);
        // Looked up afresh because OnPointerDown may just have disabled the drag owner. A handler
        // that wants no threshold begins its drag at once, while the press stays in place.
        if (IPointerHandler* d = Live(f.drag)) {
            d->OnInitializePotentialDrag(e);
            if (!d->UseDragThreshold()) {
                f.dragging = true;
                e.dragging = true;
                d->OnBeginDrag(e);
            }
        }
        return;
    }

    e.pressPosition = f.pressPosition;
    if (phase == PointerPhase::Moved || phase == PointerPhase::Stationary) {
        f.position = pos;
        IPointerHandler* d = Live(f.drag);
        // Measured from the press point, so slow movement adds up over many events. With a
        // threshold of 10, a press at (100, 100) becomes a drag at (106, 108).
        if (d && !f.dragging && glm::length(pos - f.pressPosition) >= dragThreshold) {
            f.dragging = true;
            e.dragging = true;
            // When one component owns both press and drag, it keeps its press and can still be
            // clicked on release.
            if (f.press.get() != f.drag.get()) {
                // The drag takes the pointer over: the press ends without a click.
                if (IPointerHandler* p = Live(f.press)) p->OnPointerUp(e);
                f.press.reset();
                f.eligibleForClick = false;
            }
            d->OnBeginDrag(e);
        }
        e.dragging = f.dragging;
        // The move that crosses the threshold delivers OnBeginDrag and then OnDrag in the same
        // event.
        if (d && f.dragging && phase == PointerPhase::Moved) d->OnDrag(e);
        return;
    }

    // Ended or Canceled.
    if (!f.down) return;
    f.position = pos;
    Release(f, e, phase == PointerPhase::Canceled);
}

// Closes a touch in a fixed order: OnPointerUp, then perhaps OnPointerClick, then OnEndDrag, and
// only then is the record cleared. A cancelled touch gets no click.
void UIEventSystem::Release(Finger& f, PointerEventData& e, bool canceled) {
    e.dragging = f.dragging;
    IPointerHandler* press = Live(f.press);
    if (press) press->OnPointerUp(e);
    if (press && !canceled && f.eligibleForClick) {
        Component* releaseOwner = nullptr;
        FindPressHandler(e.hit ? &e.hit->transform() : nullptr, &releaseOwner);
        // A click needs the handler found under the release point to be the one that was pressed,
        // so sliding from one child graphic to another of the same button still counts.
        if (releaseOwner == f.press.get()) press->OnPointerClick(e);
    }
    if (f.dragging)
        if (IPointerHandler* d = Live(f.drag)) d->OnEndDrag(e);
    f.down = false;
    f.dragging = false;
    f.eligibleForClick = false;
    f.press.reset();
    f.drag.reset();
    f.releasedFrame = Time::frameCount();
}

bool UIEventSystem::IsPointerOverGameObject(int fingerId) const {
    const Finger* f = FindFinger(fingerId);
    // The release frame still counts, so code that runs after the pointer went up can tell that
    // the touch belonged to the interface. The hit is the one from the finger's last event, not a
    // new raycast.
    if (!f || !(f->down || f->releasedFrame == Time::frameCount())) return false;
    Graphic* g = f->hit.get();
    return g && g->isActiveAndEnabled();
}

bool UIEventSystem::IsPointerOverGameObject() const {
    return std::any_of(m_fingers.begin(), m_fingers.end(),
                       [this](const Finger& f) { return IsPointerOverGameObject(f.id); });
}

void UIEventSystem::CancelAll() {
    for (Finger& f : m_fingers) {
        if (!f.down) continue;
        // e.hit needs no value here, because a cancelled release never looks for a click target.
        PointerEventData e;
        e.fingerId = f.id;
        e.position = f.position;
        e.pressPosition = f.pressPosition;
        Release(f, e, true);
    }
}

}  // namespace rd
