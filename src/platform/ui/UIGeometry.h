#pragma once
// Geometry a graphic emits in its own local rectangle space (reference units, origin at the
// pivot); the canvas pass maps it to screen pixels and adds clip and group alpha.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace rd {

class UITexture;
class RenderTexture;

struct UILocalQuad {
    Vector2 pos[4];  ///< bottom-left, top-left, top-right, bottom-right
    Vector2 uv[4];
    Color color = Color::White();
    UITexture* texture = nullptr;
    RenderTexture* renderTexture = nullptr;
};

class UIGeometry {
public:
    void Clear() { quads.clear(); }
    /// An axis-aligned rectangle with a uv rectangle (u0, v0, u1, v1).
    void AddRect(const Rect& r, const Vector4& uv, const Color& color, UITexture* texture);
    /// A triangle, stored as a quad whose last two corners coincide.
    void AddTriangle(const Vector2 p[3], const Vector2 uv[3], const Color& color, UITexture* texture);
    /// Sum of the quads' areas (local units²); a measure for tests and culling.
    float Area() const;

    std::vector<UILocalQuad> quads;
};

/// What a graphic may need to know about where it is drawn.
struct UIPopulateContext {
    float pixelScale = 1;  ///< screen pixels per local unit
};

}  // namespace rd
