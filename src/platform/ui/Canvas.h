#pragma once
// A screen-space canvas: the root of an interface tree, laid out in reference units and drawn
// scaled to the screen. With the default match (Smaller) the scale is the smaller of
// screen / reference on each axis, so the whole reference area always fits and the longer side
// gets extra room: 540×960 → scale 0.5, canvas 1080×1920; 1080×2340 → scale 1, canvas 1080×2340.
// Canvases draw in sortingOrder (ties: the order they were enabled); within one, children draw
// in hierarchy order, later on top. A canvas under another canvas is drawn as part of it.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class RectTransform;

enum class CanvasMatch { Width, Height, Smaller };

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    CanvasMatch match = CanvasMatch::Smaller;
    int sortingOrder = 0;

    /// Screen pixels per reference unit.
    float scaleFactor() const { return m_scale; }
    /// The screen in pixels.
    Vector2 screenSize() const { return m_screen; }
    /// The canvas rectangle in reference units (screen / scale).
    Vector2 size() const { return m_screen / m_scale; }
    RectTransform* rectTransform() const;
    /// Maps world space (of this tree) to screen pixels: the canvas centre is the screen centre.
    Matrix4 WorldToScreenMatrix() const;
    Vector2 WorldToScreen(const Vector3& world) const;

    /// Takes a screen size, sizes the root rectangle and lays the tree out again.
    void Refresh(const Vector2& screenPixels);

    static float ScaleFor(const Vector2& screen, const Vector2& reference, CanvasMatch match);
    /// The canvas that draws this transform (the outermost one above it), or null.
    static Canvas* Of(const Transform& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 m_screen{1080, 1920};
    float m_scale = 1;
};

}  // namespace rd
