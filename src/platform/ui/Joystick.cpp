/*
 * Turns one finger's drag, or the arrow keys and WASD, into a direction no longer than 1. The
 * finger that goes down first is kept in m_finger until its release or a disable, and other
 * fingers are ignored meanwhile. Press and drag both end in Follow, which sets the axes and the
 * knob; Start has to store the ring's resting place before Reset can put it back.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace rd {

Vector2 Joystick::Direction() const {
    if (held()) return m_input;
    Vector2 keys((Input::GetKey(Key::Right) || Input::GetKey(Key::D) ? 1.0f : 0.0f) -
                     (Input::GetKey(Key::Left) || Input::GetKey(Key::A) ? 1.0f : 0.0f),
                 (Input::GetKey(Key::Up) || Input::GetKey(Key::W) ? 1.0f : 0.0f) -
                     (Input::GetKey(Key::Down) || Input::GetKey(Key::S) ? 1.0f : 0.0f));
    float length = glm::length(keys);
    // Right and Up together give (1, 1), cut to about (0.71, 0.71), so diagonals are no stronger.
    return length > 1 ? keys / length : keys;
}

void Joystick::Start() {
    if (background) m_restPosition = background->anchoredPosition();
    m_started = true;
    Reset();
}

void Joystick::OnDisable() {
    m_finger = kNone;
    // Before Start the resting place is still (0, 0), and Reset would move a dynamic ring there.
    if (m_started) Reset();
}

void Joystick::Reset() {
    m_input = Vector2(0);
    if (handle) handle->SetAnchoredPosition({0, 0});
    if (background && mode == JoystickMode::Dynamic) {
        background->SetAnchoredPosition(m_restPosition);
        if (hideWhenIdle) background->gameObject().SetActive(false);
    }
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (m_finger != kNone) return;
    m_finger = e.fingerId;
    if (background && mode == JoystickMode::Dynamic) {
        // Centre the ring under the finger, in the coordinates of the ring's parent.
        auto* parent = dynamic_cast<RectTransform*>(background->parent());
        Vector2 local;
        if (parent && RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, e.position, local)) {
            Rect pr = parent->rect();
            Vector2 anchorRef =
                pr.min() + (background->anchorMin() + background->anchorMax()) * 0.5f * pr.size();
            // Shifts from centre to pivot: a 200-wide ring with pivot x 0 gets -100, which puts
            // its middle under the finger.
            Vector2 pivotOffset = (background->pivot() - Vector2(0.5f)) * background->rect().size();
            background->SetAnchoredPosition(local - anchorRef + pivotOffset);
        }
        background->gameObject().SetActive(true);
    }
    Follow(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (e.fingerId == m_finger) Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.fingerId != m_finger) return;
    m_finger = kNone;
    Reset();
}

void Joystick::Follow(const Vector2& screen) {
    if (!background) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*background, screen, local)) return;
    Vector2 offset = local - background->rect().center();
    float radius = background->rect().width * 0.5f * handleRange;
    if (radius <= 0) return;
    Vector2 v = offset / radius;
    float len = glm::length(v);
    if (len > 1) v /= len;
    // The knob uses v, not the dead-zoned axes: with radius 100 and deadZone 0.2, a finger 10 off
    // centre moves it by 10 while the axes read 0.
    m_input = len < deadZone ? Vector2(0) : v;
    if (handle) handle->SetAnchoredPosition(v * radius);
}

}  // namespace rd
