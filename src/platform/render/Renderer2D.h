#pragma once
// The 2D overlay, drawn over every camera's picture at the end of the frame. Coordinates are
// screen pixels with the origin at the bottom-left, y up (as Input reports pointers).
//
// A quad has four corners in order bottom-left, top-left, top-right, bottom-right of its source
// rectangle (after rotation they may point anywhere); it is drawn as triangles (0,1,2), (2,3,0).
// uv runs 0..1 with v = 0 at the texture's bottom row (Texture2D row 0; a RenderTexture shows
// upright with uv 0..1). The colour is straight RGBA; the fragment is
//     texel * vec4(color.rgb * color.a, color.a)
// blended with (ONE, ONE_MINUS_SRC_ALPHA), so texels must be premultiplied by alpha. Without a
// texture the texel is opaque white. With a clip rectangle (x, y, width, height in pixels) only
// pixels inside it are drawn.
// Quads are drawn as if in the order added; consecutive quads with the same texture and clip are
// one draw call, and MergeBatches() moves a run of quads forward to join an earlier draw of the
// same texture when nothing drawn between them overlaps it (a list of rows of icon, frame and
// label becomes one draw a texture). Textures must stay alive until the frame is drawn. The list is emptied
// after each frame; fill it from an overlay pass (RenderModule::AddOverlayPass) or any time before the Render
// phase ends.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace rd {

class Texture;

struct Vertex2D {
    Vector2 position;  ///< screen pixels
    Vector2 uv;
};

class Renderer2D {
public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
    };
    struct Batch {
        const Texture* texture;
        bool clipped;
        Vector4 clip;
        uint32_t firstQuad;
        uint32_t quadCount;
    };

    void AddQuad(const Vertex2D (&corners)[4], const Color& color, const Texture* texture = nullptr,
                 const Vector4* clip = nullptr);
    /// An axis-aligned rectangle; uv = (u0, v0, u1, v1) for its bottom-left and top-right corners.
    void AddRect(float x, float y, float width, float height, const Color& color,
                 const Texture* texture = nullptr, const Vector4& uv = Vector4(0, 0, 1, 1),
                 const Vector4* clip = nullptr);
    /// Reorders the runs of quads so that each texture and clip is drawn as few times as possible
    /// while every pair of overlapping quads keeps its order; the picture is unchanged.
    void MergeBatches();
    void Clear();
    void Reserve(size_t quads) {
        m_vertices.reserve(quads * 4);
        m_merged.reserve(quads * 4);
    }

    size_t quadCount() const { return m_vertices.size() / 4; }
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<Batch>& batches() const { return m_batches; }

private:
    struct Run {
        Vector4 area;  ///< screen pixels covered: x0, y0, x1, y1 (clip applied)
        int depth;
        int key;  ///< index of the first run with the same texture and clip
        uint32_t index;
    };
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    std::vector<Vector4> m_areas;  ///< per batch, as added
    std::vector<Run> m_runs;
    std::vector<Vertex> m_merged;
    std::vector<Batch> m_mergedBatches;
};

}  // namespace rd
