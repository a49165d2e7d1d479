/*
 * Scrolls content under a view by changing its anchored position, during a drag and in a glide
 * after release. A finger going down stops the glide, the drag's start records finger and content
 * positions, and each drag event places the content from those records and clamps it. LateUpdate
 * measures speed while the drag lasts and spends it afterwards, so both phases share m_velocity
 * and m_prevContent. Limits are worked out in the view's local space.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace rd {

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : dynamic_cast<RectTransform*>(&transform());
}

// Takes the content's world corners into the view's space and keeps the smallest and largest of
// each axis, so scaled or rotated content still gets a box comparable with the view's rect.
void ScrollRect::ContentBounds(float& bottom, float& top, float& left, float& right) const {
    RectTransform* view = View();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Matrix4 toView = view->worldToLocalMatrix();
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector3& c : corners) {
        Vector2 p(toView * Vector4(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bottom = lo.y;
    top = hi.y;
    left = lo.x;
    right = hi.x;
}

void ScrollRect::Clamp() {
    if (!content || !View()) return;
    Rect v = View()->rect();
    float bottom, top, left, right;
    ContentBounds(bottom, top, left, right);
    Vector2 shift(0);
    float vTop = v.y + v.height, vRight = v.x + v.width;
    // With a view from -100 to 100, taller content whose top is at 80 is raised by 20; if its
    // bottom is at -70 it is lowered by 30.
    if (top - bottom <= v.height)
        shift.y = vTop - top;  // short content sits at the top
    else if (top < vTop)
        shift.y = vTop - top;
    else if (bottom > v.y)
        shift.y = v.y - bottom;
    if (right - left <= v.width)
        shift.x = v.x - left;
    else if (left > v.x)
        shift.x = v.x - left;
    else if (right < vRight)
        shift.x = vRight - right;
    if (shift != Vector2(0)) {
        // The view's local units match the content's parent units when nothing is rotated or scaled
        // between them, which scroll views keep.
        content->SetAnchoredPosition(content->anchoredPosition() + shift);
        // Stops the glide only on the axis that was corrected; the other keeps moving.
        if (shift.y != 0) m_velocity.y = 0;
        if (shift.x != 0) m_velocity.x = 0;
    }
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!content || !View()) return 1;
    Rect v = View()->rect();
    float bottom, top, left, right;
    ContentBounds(bottom, top, left, right);
    float range = (top - bottom) - v.height;
    if (range <= 1e-4f) return 1;
    return Mathf::Clamp01((v.y - bottom) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content || !View()) return;
    Rect v = View()->rect();
    float bottom, top, left, right;
    ContentBounds(bottom, top, left, right);
    float range = (top - bottom) - v.height;
    if (range <= 1e-4f) return;
    // Content 500 tall in a view of 200 has a range of 300: at 1 its bottom lies 300 below the
    // view's, which brings the tops level.
    float wantBottom = v.y - Mathf::Clamp01(value) * range;
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2(0, wantBottom - bottom));
    m_velocity = Vector2(0);
}

bool ScrollRect::LocalPoint(const Vector2& screen, Vector2& out) const {
    RectTransform* view = View();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    m_velocity = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    // From the press point, so the content keeps under the finger despite the drag threshold.
    m_dragging = LocalPoint(e.pressPosition, m_dragStartLocal);
    m_contentStart = m_prevContent = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !content) return;
    Vector2 local;
    if (!LocalPoint(e.position, local)) return;
    Vector2 d = local - m_dragStartLocal;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Measured from the drag's start, not the last event, so after pushing past a limit the
    // content moves again only once the finger has come back.
    content->SetAnchoredPosition(m_contentStart + d);
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 pos = content->anchoredPosition();
    if (m_dragging) {
        // Velocity follows the drag (smoothed) so a release flings at the finger's speed.
        if (dt > 0) m_velocity = glm::mix(m_velocity, (pos - m_prevContent) / dt, 0.5f);
    } else if (m_velocity != Vector2(0)) {
        if (!inertia) {
            m_velocity = Vector2(0);
        } else {
            // The power makes the slowing independent of frame rate: at 0.135, two steps of half a
            // second keep about 0.37 each, 0.135 together.
            m_velocity *= std::pow(decelerationRate, dt);
            if (glm::length(m_velocity) < 1) m_velocity = Vector2(0);
            content->SetAnchoredPosition(pos + m_velocity * dt);
            Clamp();
        }
    }
    m_prevContent = content->anchoredPosition();
}

}  // namespace rd
