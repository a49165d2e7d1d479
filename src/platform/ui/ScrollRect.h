#pragma once
// A vertical (optionally horizontal) scroll view: dragging moves `content` inside `viewport`
// (its own rectangle when unset); on release it glides on with the release velocity, slowing by
// decelerationRate per second. Content never leaves the viewport: its top stays at or above the
// viewport's top and its bottom at or below the viewport's bottom (content shorter than the
// viewport stays at the top). Put a RectMask2D on the viewport to clip what lies outside.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace rd {

class RectTransform;

class ScrollRect : public Behaviour, public IPointerHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< fraction of the speed kept after one second

    /// 0 = bottom of the content in view, 1 = top (1 when nothing can scroll).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    /// Content speed in reference units per second.
    Vector2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = Vector2(0); }

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;

    void LateUpdate() override;

private:
    RectTransform* View() const;
    /// Content's vertical extent in the viewport's local space.
    void ContentBounds(float& bottom, float& top, float& left, float& right) const;
    /// Moves the content so it lies within the viewport.
    void Clamp();
    bool LocalPoint(const Vector2& screen, Vector2& out) const;

    bool m_dragging = false;
    Vector2 m_velocity{0, 0};
    Vector2 m_dragStartLocal{0, 0};
    Vector2 m_contentStart{0, 0};
    Vector2 m_prevContent{0, 0};
};

}  // namespace rd
