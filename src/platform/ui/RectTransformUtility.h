#pragma once
// Conversions between screen pixels (origin bottom-left) and rectangles on a canvas. A
// rectangle's plane is met straight along the screen's depth axis (screen-space canvases), so
// rotated and scaled rectangles convert exactly.
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace rd {

class RectTransformUtility {
public:
    /// Local point of `rt` under a screen point; false when `rt` is on no canvas or its plane is
    /// edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, const Vector2& screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rt, const Vector2& screenPoint);
    /// The same with `rt`'s local → screen matrix already known (walks down a canvas).
    static bool RectangleContainsScreenPoint(const RectTransform& rt, const Matrix4& localToScreen,
                                             const Vector2& screenPoint);
    /// Local point on the plane of a local → screen matrix; false when it is edge-on.
    static bool ScreenPointToLocalPoint(const Matrix4& localToScreen, const Vector2& screenPoint,
                                        Vector2& localPoint);
    /// Screen point of a world point under `rt`'s canvas.
    static Vector2 WorldToScreenPoint(const RectTransform& rt, const Vector3& world);
    /// The rectangle's corners on the screen (bottom-left, top-left, top-right, bottom-right).
    static void GetScreenCorners(const RectTransform& rt, Vector2 corners[4]);
    /// The screen-aligned bounds of the rectangle.
    static Rect ScreenRect(const RectTransform& rt);
    /// Local space → screen pixels (identity off a canvas).
    static Matrix4 LocalToScreenMatrix(const Transform& t);
};

}  // namespace rd
