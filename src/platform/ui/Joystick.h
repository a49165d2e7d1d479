#pragma once
// An on-screen joystick. Put it on the touch area (a RectTransform with a raycast target, e.g.
// an invisible Image); `background` (a child of the area) is the ring and `handle` (a child of
// the background) the knob. The axes are the handle's offset from the ring's centre divided by
// the ring's radius (half its width) × handleRange, cut to length 1; below deadZone they read 0.
// Dynamic: the ring appears where the finger goes down and hides on release (hideWhenIdle).
// Fixed: the ring stays where it was placed. Only the first finger down drives it.
// On a desktop the arrow keys and WASD steer when no finger holds it.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace rd {

class RectTransform;

enum class JoystickMode { Fixed, Dynamic };

class Joystick : public Behaviour, public IPointerHandler {
public:
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    JoystickMode mode = JoystickMode::Dynamic;
    bool hideWhenIdle = true;  ///< dynamic only
    float handleRange = 1;     ///< handle travel as a fraction of the ring's radius
    float deadZone = 0;        ///< 0..1

    /// The finger's axes while one holds the stick, else the keyboard's: arrows or WASD push
    /// it fully (diagonals cut to length 1).
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vector2 Direction() const;
    bool held() const { return m_finger != kNone; }

    bool HandlesDrag() const override { return true; }
    bool UseDragThreshold() const override { return false; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Start() override;
    void OnDisable() override;

private:
    static constexpr int kNone = -1000000;
    void Follow(const Vector2& screen);
    void Reset();

    Vector2 m_input{0, 0};
    int m_finger = kNone;
    Vector2 m_restPosition{0, 0};
    bool m_started = false;
};

}  // namespace rd
