#pragma once
// Pointer and keyboard state for the frame, read by game code like a phone's touch input.
//
// Touches: one per finger, in the order fingers went down. Positions are screen pixels with the
// origin at the bottom-left. Phases: Began in the frame the finger went down, Moved when it moved
// since the last frame, Stationary otherwise, Ended/Canceled in the frame it lifted (the touch is
// gone the frame after). A finger that goes down and up within one frame is reported Began, then
// Ended the next frame, so no tap is lost. fingerId is the lowest number not in use when the finger
// went down.
// The mouse: button 0 and mousePosition follow the first finger down (the primary pointer), so
// code written for either works; on the desktop the mouse itself arrives as finger 0 through SDL.
// Injected events (scripts, the autoplay bot) take the same path as device events and are applied
// at the start of the next frame's input phase, in the order injected.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace rd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  ///< since the last frame
    Vector2 pressPosition{0, 0};  ///< where it went down
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventType { Down, Move, Up, Cancel };

enum class Key { Escape, R, F3, Space, Return, Backspace, Left, Right, Up, Down, A, D, S, W, P, Count };

class Input {
public:
    static int touchCount() { return int(s.touches.size()); }
    /// The i-th touch (0 <= i < touchCount); a default touch otherwise.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return s.touches; }

    /// Button 0 is the primary pointer; 1 right, 2 middle (desktop mouse only).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition() { return s.mousePosition; }
    /// Wheel turns this frame: y > 0 away from the user (up), x > 0 to the right.
    static Vector2 mouseScrollDelta() { return s.scroll; }

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    /// Queues a pointer event at (x, y) screen pixels (bottom-left origin) for finger `fingerId`
    /// (any number of the caller's choosing; mapped like device fingers).
    static void InjectPointer(PointerEventType type, float x, float y, int fingerId = 0);
    static void InjectKey(Key key, bool down);
    /// Mouse buttons 1 and 2 and hover position (device glue).
    static void InjectMouseButton(int button, bool down);
    static void InjectMouseMove(float x, float y);
    static void InjectScroll(float x, float y);

    /// Something drawn over the game (the immediate-mode GUI) that takes pointers at a screen
    /// position: a finger that goes down where `claims` says true is dropped with its moves and
    /// lift, so the game never sees it. Null for none. Kept across Reset.
    static void SetPointerClaim(std::function<bool(const Vector2& position)> claims) {
        s_claim = std::move(claims);
    }

    /// Starts a frame: retires ended touches, then applies the queued events.
    static void ProcessFrame();
    /// Forgets every touch, key and queued event.
    static void Reset();

private:
    struct Event {
        enum Kind : uint8_t { Pointer, KeyEvent, MouseButton, MouseMove, Scroll } kind;
        PointerEventType type;
        bool down;
        int64_t source;  ///< pointer source id, key or button
        Vector2 position;
    };
    struct Finger {
        int64_t source;
        int fingerId;
    };
    struct State {
        std::vector<Touch> touches;
        std::vector<Finger> fingers;  ///< source → fingerId, parallel to touches
        std::vector<Event> queue, deferred, applying;
        int primary = -1;  ///< fingerId of the primary pointer
        Vector2 mousePosition{0, 0};
        Vector2 scroll{0, 0};
        bool mouse[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
        bool keys[int(Key::Count)] = {}, keysDown[int(Key::Count)] = {}, keysUp[int(Key::Count)] = {};
    };
    static void Apply(const Event& e);
    static void ApplyPointer(const Event& e);
    static State s;
    static inline std::function<bool(const Vector2&)> s_claim;

    friend class InputModule;
    /// Pointer event from a device source (SDL touch and finger ids folded into one number).
    static void QueuePointer(PointerEventType type, int64_t source, float x, float y);
};

}  // namespace rd
