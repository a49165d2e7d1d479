/*
 * Collects the quads a graphic emits in its own local space into one list and measures the area
 * they cover. Corners and uvs are stored in matching order, so each corner keeps its own texture
 * coordinate through later transforms.
 */
#include "platform/ui/UIGeometry.h"

#include <cmath>

namespace rd {

void UIGeometry::AddRect(const Rect& r, const Vector4& uv, const Color& color, UITexture* texture) {
    UILocalQuad q;
    q.pos[0] = {r.x, r.y};
    q.pos[1] = {r.x, r.y + r.height};
    q.pos[2] = {r.x + r.width, r.y + r.height};
    q.pos[3] = {r.x + r.width, r.y};
    q.uv[0] = {uv.x, uv.y};
    q.uv[1] = {uv.x, uv.w};
    q.uv[2] = {uv.z, uv.w};
    q.uv[3] = {uv.z, uv.y};
    q.color = color;
    q.texture = texture;
    quads.push_back(q);
}

void UIGeometry::AddTriangle(const Vector2 p[3], const Vector2 uv[3], const Color& color,
                             UITexture* texture) {
    UILocalQuad q;
    for (int i = 0; i < 3; ++i) {
        q.pos[i] = p[i];
        q.uv[i] = uv[i];
    }
    // Split along corners 0 and 2, the second half is then a zero-area triangle, so only the real
    // one gets painted.
    q.pos[3] = p[2];
    q.uv[3] = uv[2];
    q.color = color;
    q.texture = texture;
    quads.push_back(q);
}

float UIGeometry::Area() const {
    float total = 0;
    for (const UILocalQuad& q : quads) {
        // Shoelace formula over the four corners (a repeated corner adds nothing).
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector2& p = q.pos[i];
            const Vector2& n = q.pos[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        // Taking the absolute value per quad makes winding irrelevant, and overlapping quads count
        // twice. A 2 by 3 rectangle from AddRect sums to -12 and adds 6.
        total += std::abs(a) * 0.5f;
    }
    return total;
}

}  // namespace rd
