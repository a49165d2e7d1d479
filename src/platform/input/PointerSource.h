#pragma once
// The primary pointer (first touch, or mouse button 0) as game code reads it each frame. The
// input system (or a bot) installs the hooks; without them the pointer reads as up at (0, 0).
#include <functional>

#include "platform/core/Math.h"
#include "platform/input/InputTape.h"

namespace rd {

class PointerSource {
public:
    struct Hooks {
        std::function<bool()> down;         ///< went down this frame
        std::function<bool()> held;         ///< is down now
        std::function<Vector2()> position;  ///< screen pixels, origin bottom-left
    };
    static inline Hooks hooks;

    static bool GetDown() { return InputTape::PointerDown(hooks.down && hooks.down()); }
    static bool Held() { return InputTape::PointerHeld(hooks.held && hooks.held()); }
    static Vector2 Position() {
        return InputTape::PointerPosition(hooks.position ? hooks.position() : Vector2(0.0f));
    }
};

}  // namespace rd
