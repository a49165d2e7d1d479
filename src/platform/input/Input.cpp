/*
 * Turns queued pointer, key, mouse and wheel events into the per-frame state the getters read. The
 * Inject calls and QueuePointer only append to s.queue; the getters see the effect once
 * ProcessFrame has cleared last frame's edges and applied the queue in order. Touches and fingers
 * are parallel vectors, so an index found in one is used in the other and both must grow and
 * shrink together. A lift that lands in the same frame as its press waits in s.deferred and goes
 * first next frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace rd {

Input::State Input::s;

namespace {
// Injected fingers live in their own range of source ids, apart from device fingers.
constexpr int64_t kInjectedBase = int64_t(1) << 62;
}  // namespace

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= int(s.touches.size())) return Touch{};
    return s.touches[size_t(index)];
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && s.mouse[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && s.mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && s.mouseUp[b];
}
bool Input::GetKey(Key k) {
    return k < Key::Count && s.keys[int(k)];
}
bool Input::GetKeyDown(Key k) {
    return k < Key::Count && s.keysDown[int(k)];
}
bool Input::GetKeyUp(Key k) {
    return k < Key::Count && s.keysUp[int(k)];
}

// The offset of 2^62 keeps injected finger 0 and a device source numbered 0 two separate fingers.
// Press, moves and lift must use the same fingerId, since ApplyPointer matches them by source.
void Input::InjectPointer(PointerEventType type, float x, float y, int fingerId) {
    QueuePointer(type, kInjectedBase + fingerId, x, y);
}

void Input::QueuePointer(PointerEventType type, int64_t source, float x, float y) {
    s.queue.push_back({Event::Pointer, type, false, source, {x, y}});
}

// The key travels in `source` and later indexes the key arrays without another check, so
// Key::Count is stopped here.
void Input::InjectKey(Key key, bool down) {
    if (key >= Key::Count) return;
    s.queue.push_back({Event::KeyEvent, PointerEventType::Down, down, int64_t(key), {}});
}

// Button 0 is refused because ApplyPointer derives it from the primary pointer; Apply uses the
// number as an array index.
void Input::InjectMouseButton(int button, bool down) {
    if (button < 1 || button > 2) return;
    s.queue.push_back({Event::MouseButton, PointerEventType::Down, down, button, {}});
}

void Input::InjectMouseMove(float x, float y) {
    s.queue.push_back({Event::MouseMove, PointerEventType::Move, false, 0, {x, y}});
}

void Input::InjectScroll(float x, float y) {
    s.queue.push_back({Event::Scroll, PointerEventType::Move, false, 0, {x, y}});
}

// Also drops deferred lifts and the primary pointer. A finger still held becomes unknown, so its
// moves and lift are ignored until it presses again.
void Input::Reset() {
    s = State{};
}

void Input::ProcessFrame() {
    // Retire touches that ended last frame; the rest are still until events say otherwise.
    for (size_t i = 0; i < s.touches.size();) {
        TouchPhase p = s.touches[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            // Both vectors lose the same index, and `i` stays put because the next touch has moved
            // into this slot.
            s.touches.erase(s.touches.begin() + long(i));
            s.fingers.erase(s.fingers.begin() + long(i));
            continue;
        }
        s.touches[i].phase = TouchPhase::Stationary;
        s.touches[i].deltaPosition = {0, 0};
        ++i;
    }
    // Only the one-frame edges are cleared; the held states last until an event changes them.
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    s.scroll = {0, 0};
    for (int k = 0; k < int(Key::Count); ++k) s.keysDown[k] = s.keysUp[k] = false;

    // Lifts held back from last frame come first, then this frame's events in order. The
    // buffers keep their capacity, so a steady frame allocates nothing.
    std::vector<Event>& events = s.applying;
    events.clear();
    // The swap leaves s.deferred empty, so what Apply defers now waits for the next frame. A tap
    // within frame N is Began in N, Ended in N+1 and erased in N+2.
    events.swap(s.deferred);
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    for (const Event& e : events) Apply(e);
    events.clear();
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Pointer:
            ApplyPointer(e);
            break;
        case Event::KeyEvent: {
            int k = int(e.source);
            // An edge needs a change of state, so a second press without a release sets nothing. A
            // press and release within one frame leave both edges set and the key up.
            if (e.down && !s.keys[k]) s.keysDown[k] = true;
            if (!e.down && s.keys[k]) s.keysUp[k] = true;
            s.keys[k] = e.down;
            break;
        }
        case Event::MouseButton: {
            int b = int(e.source);
            if (e.down && !s.mouse[b]) s.mouseDown[b] = true;
            if (!e.down && s.mouse[b]) s.mouseUp[b] = true;
            s.mouse[b] = e.down;
            break;
        }
        case Event::MouseMove:
            // Hover moves the pointer only while no finger is primary, so it can't pull the
            // position away from a drag.
            if (s.primary < 0) s.mousePosition = e.position;
            break;
        case Event::Scroll:
            s.scroll += e.position;
            break;
    }
}

void Input::ApplyPointer(const Event& e) {
    auto it = std::find_if(s.fingers.begin(), s.fingers.end(),
                           [&](const Finger& f) { return f.source == e.source; });
    size_t index = size_t(it - s.fingers.begin());
    bool known = it != s.fingers.end();
    // A finger that already ended this frame is gone for new events of the same source.
    if (known &&
        (s.touches[index].phase == TouchPhase::Ended || s.touches[index].phase == TouchPhase::Canceled)) {
        if (e.type == PointerEventType::Down) s.deferred.push_back(e);
        return;
    }
    switch (e.type) {
        case PointerEventType::Down: {
            if (known) return;
            // Unknown sources' moves and lifts are ignored below, so dropping the press drops them.
            if (s_claim && s_claim(e.position)) return;
            int id = 0;
            // Takes the lowest free number: with 0 and 2 held, the new finger gets 1.
            while (std::any_of(s.fingers.begin(), s.fingers.end(),
                               [id](const Finger& f) { return f.fingerId == id; }))
                ++id;
            s.fingers.push_back({e.source, id});
            Touch t;
            t.fingerId = id;
            t.position = t.pressPosition = e.position;
            t.phase = TouchPhase::Began;
            s.touches.push_back(t);
            // Only a new press can become primary. If the first finger lifts while a second stays
            // down, the second is not promoted.
            if (s.primary < 0) {
                s.primary = id;
                s.mousePosition = e.position;
                if (!s.mouse[0]) s.mouseDown[0] = true;
                s.mouse[0] = true;
            }
            break;
        }
        case PointerEventType::Move: {
            if (!known) return;
            Touch& t = s.touches[index];
            // Several moves in one frame add up: from x 10 to 13 and then 18 gives 3 + 5 = 8.
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            // A finger that moves in its first frame stays Began, so the press isn't hidden; its
            // delta is still filled in.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            if (t.fingerId == s.primary) s.mousePosition = e.position;
            break;
        }
        case PointerEventType::Up:
        case PointerEventType::Cancel: {
            if (!known) return;
            Touch& t = s.touches[index];
            // Ending the touch now would overwrite Began before the game could read it.
            if (t.phase == TouchPhase::Began) {
                s.deferred.push_back(e);
                return;
            }
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            t.phase = e.type == PointerEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            if (t.fingerId == s.primary) {
                // A cancel releases button 0 just as a lift does, so code that reads only the
                // mouse can't tell them apart.
                s.primary = -1;
                s.mousePosition = e.position;
                s.mouse[0] = false;
                s.mouseUp[0] = true;
            }
            break;
        }
    }
}

}  // namespace rd
