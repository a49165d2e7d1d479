#pragma once
// What the interface draws in one frame: a list of textured, coloured quads in screen pixels
// (origin bottom-left, y up), in drawing order (first = bottom-most).
//
// A quad has four corners v[0..3] in order bottom-left, top-left, top-right, bottom-right of
// its source rectangle (after rotation they may point anywhere); draw it as the triangles
// (0, 1, 2) and (2, 3, 0). Radial fills emit triangles as quads whose last two corners coincide.
// Colour is straight (not premultiplied) RGBA; the fragment is
//   texel * vec4(color.rgb * color.a, color.a)
// with the premultiplied blend (ONE, ONE_MINUS_SRC_ALPHA). The texel comes from `texture`
// (a UITexture: upload it when dirty), else from `renderTexture` (a camera target, owned by the
// renderer), else it is opaque white. When `clipped`, only pixels inside `clip` are drawn
// (a scissor rectangle in screen pixels).
// The list is rebuilt every frame and read after the build; do not keep pointers into it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace rd {

class UITexture;
class RenderTexture;

struct UIVertex {
    Vector2 position;  ///< screen pixels
    Vector2 uv;        ///< 0..1, v = 0 at the texture's bottom row
};

struct UIQuad {
    UIVertex v[4];
    Color color = Color::White();
    UITexture* texture = nullptr;
    RenderTexture* renderTexture = nullptr;
    Rect clip;
    bool clipped = false;
};

class UIDrawList {
public:
    void Clear() { m_quads.clear(); }
    void Reserve(size_t n) { m_quads.reserve(n); }
    void Add(const UIQuad& q) { m_quads.push_back(q); }
    const std::vector<UIQuad>& quads() const { return m_quads; }
    size_t size() const { return m_quads.size(); }
    bool empty() const { return m_quads.empty(); }

private:
    std::vector<UIQuad> m_quads;
};

}  // namespace rd
