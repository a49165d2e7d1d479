#pragma once
// A transform laid out inside its parent's rectangle: anchors (fractions of the parent's size),
// a pivot (fraction of its own size), the anchored position of the pivot relative to the anchor
// reference point, and the size beyond the anchors (sizeDelta). Units are canvas reference pixels.
// The local position follows from these and the parent's rectangle; z stays free.
#include "platform/core/Transform.h"

namespace rd {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

class RectTransform : public Transform {
public:
    const Vector2& anchorMin() const { return m_anchorMin; }
    const Vector2& anchorMax() const { return m_anchorMax; }
    const Vector2& pivot() const { return m_pivot; }
    const Vector2& anchoredPosition() const { return m_anchoredPosition; }
    Vector3 anchoredPosition3D() const {
        return {m_anchoredPosition.x, m_anchoredPosition.y, localPosition().z};
    }
    const Vector2& sizeDelta() const { return m_sizeDelta; }

    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetAnchoredPosition3D(const Vector3& v);
    void SetSizeDelta(const Vector2& v);
    /// Anchors both at `anchor`, pivot there too, size and position as given (the common case).
    void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
    /// Stretches over the whole parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The rectangle in local space (origin at the pivot).
    Rect rect() const { return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y}; }
    /// Size of the parent's rectangle (the canvas size for a root).
    Vector2 parentSize() const { return m_rectParent ? m_rectParent->m_size : m_rootSize; }

    RectTransform* asRectTransform() override { return this; }
    const RectTransform* asRectTransform() const override { return this; }

    /// The size used for a rectangle with no RectTransform parent (set by the canvas).
    void SetRootSize(const Vector2& size);

    /// Corners of rect() in local space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    /// The same corners in world space (through this transform's rotation and scale).
    void GetWorldCorners(Vector3 corners[4]) const;
    /// Recomputes the local positions of this rectangle and all below it from their anchors
    /// (the canvas does this every frame it is dirty, which also catches reparented children).
    void RelayoutTree() { Relayout(); }
    /// Something at or below this rectangle changed parent or left its anchored place since the
    /// last layout pass over it.
    bool layoutDirty() const { return m_layoutDirty; }

protected:
    void Relayout();
    void OnParentChanged() override;
    void OnTransformChanged() override;

private:
    Vector2 ComputeSize() const { return (m_anchorMax - m_anchorMin) * parentSize() + m_sizeDelta; }
    /// Brings the cached sizes of this rectangle and those below it up to date (positions wait
    /// for the next layout, as before).
    void Resize();
    Vector2 AnchoredLocal() const;
    /// Flags this rectangle and the rectangles above it.
    void MarkLayoutDirty();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0, 0};
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_rootSize{0, 0};
    // Kept current by every setter, reparenting and the parent's changes, so rect() needs no walk up.
    RectTransform* m_rectParent = nullptr;
    Vector2 m_size = ComputeSize();
    // Set on a rectangle implies set on all rectangles above it, so flagging stops at the first set one.
    bool m_layoutDirty = true;
};

}  // namespace rd
