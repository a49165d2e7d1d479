#pragma once
// Fields of shapes that several of the game's pictures draw: the skull, a bone, a star.
// Inline: the skeleton evaluates them at every pixel.
#include <vector>

#include "ui/art/StickerStyle.h"

namespace rd::art {

/// A skull centred at c, s the scale (1: fills the unit square).
inline float SkullSdf(V2 p, V2 c, float s) {
    V2 q = (p - c) / s;
    float cranium = sdCircle(q, V2(0, 0.1f), 0.36f);
    float jaw = sdRoundBox(q, V2(0, -0.22f), V2(0.21f, 0.14f), 0.08f);
    float head = Union(cranium, jaw);
    float eyes = Union(sdCircle(q, V2(-0.14f, 0.02f), 0.095f), sdCircle(q, V2(0.14f, 0.02f), 0.095f));
    V2 nose[3] = {{0, -0.07f}, {-0.05f, -0.16f}, {0.05f, -0.16f}};
    float holes = Union(eyes, sdPolygon(q, nose, 3) - 0.01f);
    float teeth = 1e9f;
    for (int i = -1; i <= 1; ++i)
        teeth = Union(teeth, sdRoundBox(q, V2(float(i) * 0.09f, -0.31f), V2(0.012f, 0.06f), 0.005f));
    return Cut(Cut(head, holes), teeth) * s;
}

/// A bone from a to b with knobbed ends, r the shaft's half-thickness.
inline float BoneSdf(V2 p, V2 a, V2 b, float r) {
    V2 d = glm::normalize(b - a);
    V2 nrm(-d.y, d.x);
    float knob = r * 1.25f;
    float shaft = sdSegment(p, a, b, r);
    float ends = Union(Union(sdCircle(p, a + nrm * knob * 0.8f - d * knob * 0.4f, knob),
                             sdCircle(p, a - nrm * knob * 0.8f - d * knob * 0.4f, knob)),
                       Union(sdCircle(p, b + nrm * knob * 0.8f + d * knob * 0.4f, knob),
                             sdCircle(p, b - nrm * knob * 0.8f + d * knob * 0.4f, knob)));
    return Union(shaft, ends);
}

/// The ten corners of a five-pointed star; inner is the inner radius over r.
inline std::vector<V2> StarPoints(V2 c, float r, float inner) {
    std::vector<V2> v(10);
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI / 2 + float(i) * Mathf::PI / 5;
        v[size_t(i)] = c + V2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? r : r * inner);
    }
    return v;
}

}  // namespace rd::art
