#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace rd {

Vector2 RectTransform::AnchoredLocal() const {
    Vector2 ps = parentSize();
    Vector2 parentPivot = m_rectParent ? m_rectParent->pivot() : Vector2(0.5f, 0.5f);
    Vector2 reference = (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot) * ps;
    return reference - parentPivot * ps + m_anchoredPosition;
}

void RectTransform::Relayout() {
    m_size = ComputeSize();
    Vector2 local = AnchoredLocal();
    // Unchanged positions are not written, so a steady layout pass leaves world caches valid.
    if (Vector2(localPosition()) != local) SetLocalPosition(Vector3(local, localPosition().z));
    // Children hang off this rectangle.
    for (Transform* child : children())
        if (RectTransform* rt = child->asRectTransform()) rt->Relayout();
    // Last: flags raised by the writes above were for rectangles this pass has now placed.
    m_layoutDirty = false;
}

void RectTransform::MarkLayoutDirty() {
    for (RectTransform* r = this; r && !r->m_layoutDirty; r = r->m_rectParent) r->m_layoutDirty = true;
}

void RectTransform::OnTransformChanged() {
    // Moved off its anchored place by something other than layout: the next pass puts it back.
    if (!m_layoutDirty && Vector2(localPosition()) != AnchoredLocal()) MarkLayoutDirty();
}

void RectTransform::OnParentChanged() {
    Transform* p = parent();
    m_rectParent = p ? p->asRectTransform() : nullptr;
    Resize();
    m_layoutDirty = false;  // so the new parents get flagged even if this one already was
    MarkLayoutDirty();
}

void RectTransform::Resize() {
    Vector2 size = ComputeSize();
    if (size == m_size) return;  // children depend only on this size
    m_size = size;
    for (Transform* child : children())
        if (RectTransform* rt = child->asRectTransform()) rt->Resize();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(m * Vector4(corners[i], 1));
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    m_anchorMin = v;
    Relayout();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    m_anchorMax = v;
    Relayout();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    m_anchorMin = min;
    m_anchorMax = max;
    Relayout();
}
void RectTransform::SetPivot(const Vector2& v) {
    m_pivot = v;
    Relayout();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    m_anchoredPosition = v;
    Relayout();
}
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    m_anchoredPosition = Vector2(v);
    Vector3 p = localPosition();
    p.z = v.z;
    SetLocalPosition(p);
    Relayout();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    m_sizeDelta = v;
    Relayout();
}
void RectTransform::SetRootSize(const Vector2& size) {
    m_rootSize = size;
    Relayout();
}

void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    m_anchorMin = m_anchorMax = anchor;
    m_pivot = anchor;
    m_anchoredPosition = position;
    m_sizeDelta = size;
    Relayout();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_pivot = {0.5f, 0.5f};
    m_sizeDelta = {-(left + right), -(bottom + top)};
    m_anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    Relayout();
}

}  // namespace rd
