/*
 * Collects overlay quads as four vertices each, grouped into batches that name a run of
 * consecutive quads with one texture and clip. AddQuad extends the last batch or starts another,
 * and keeps a covering box for each. MergeBatches uses those boxes to sort runs into fewer batches
 * and then drops them, so it belongs after the last quad of the frame. Clear makes the lists match
 * again for the next one.
 */
#include "platform/render/Renderer2D.h"

#include <algorithm>

namespace rd {
namespace {

bool Overlap(const Vector4& a, const Vector4& b) {
    // Strict comparisons: boxes that only share an edge do not overlap and may be reordered.
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

bool SameKey(const Renderer2D::Batch& a, const Renderer2D::Batch& b) {
    // The clip rectangle counts only when both are clipped.
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

}  // namespace

void Renderer2D::AddQuad(const Vertex2D (&c)[4], const Color& color, const Texture* texture,
                         const Vector4* clip) {
    uint32_t index = uint32_t(m_vertices.size() / 4);
    bool clipped = clip != nullptr;
    Vector4 rect = clipped ? *clip : Vector4(0);
    Vector4 area(c[0].position, c[0].position);
    for (const Vertex2D& v : c) {
        area.x = std::min(area.x, v.position.x);
        area.y = std::min(area.y, v.position.y);
        area.z = std::max(area.z, v.position.x);
        area.w = std::max(area.w, v.position.y);
    }
    if (clipped) {
        // The area holds two corners but the clip a corner and a size, hence the sums. Trimming
        // lets quads whose hidden parts cross still be reordered.
        area.x = std::max(area.x, rect.x);
        area.y = std::max(area.y, rect.y);
        area.z = std::min(area.z, rect.x + rect.z);
        area.w = std::min(area.w, rect.y + rect.w);
    }
    // After a merge there are fewer areas than batches until Clear, so the last batch has no box
    // to grow and the quad starts its own.
    Batch* last = m_batches.empty() || m_areas.size() != m_batches.size() ? nullptr : &m_batches.back();
    if (last && last->texture == texture && last->clipped == clipped && (!clipped || last->clip == rect)) {
        ++last->quadCount;
        Vector4& a = m_areas.back();
        // The box covers the whole run, gaps included: this may prevent a merge but cannot hide an
        // overlap.
        a = {std::min(a.x, area.x), std::min(a.y, area.y), std::max(a.z, area.z), std::max(a.w, area.w)};
    } else {
        m_batches.push_back({texture, clipped, rect, index, 1});
        m_areas.push_back(area);
    }
    for (const Vertex2D& v : c) m_vertices.push_back({v.position, v.uv, color});
}

void Renderer2D::MergeBatches() {
    // A run's depth is one more than that of any earlier overlapping run of another texture (the
    // same as that of an earlier overlapping run of its own): runs of one depth and different
    // textures never overlap, so drawing depth by depth, texture by texture, keeps the picture.
    const size_t n = m_batches.size();
    // Two neighbouring runs already differ in texture or clip, so joining needs at least three.
    if (n < 3 || m_areas.size() != n) return;
    m_runs.clear();
    for (size_t i = 0; i < n; ++i) {
        int depth = 0, key = int(i);
        for (size_t j = 0; j < i; ++j) {
            bool same = SameKey(m_batches[i], m_batches[j]);
            // The first match already carries the key of the earliest such run, so one lookup is
            // enough.
            if (same && key == int(i)) key = m_runs[j].key;
            if (Overlap(m_areas[i], m_areas[j])) depth = std::max(depth, m_runs[j].depth + (same ? 0 : 1));
        }
        m_runs.push_back({m_areas[i], depth, key, uint32_t(i)});
    }
    // Two separate rows of icon and label have depths 0, 1, 0, 1 and keys 0, 1, 0, 1, so they sort
    // as runs 0, 2, 1, 3 and make two batches. The index comes last to keep overlapping runs of
    // one key in the order added.
    std::sort(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.key != b.key) return a.key < b.key;
        return a.index < b.index;
    });
    m_merged.clear();
    m_mergedBatches.clear();
    for (const Run& r : m_runs) {
        const Batch& b = m_batches[r.index];
        uint32_t first = uint32_t(m_merged.size() / 4);
        // Vertices are copied in sorted order, so joined runs lie side by side and one first quad
        // and count describe them.
        m_merged.insert(m_merged.end(), m_vertices.begin() + ptrdiff_t(b.firstQuad) * 4,
                        m_vertices.begin() + ptrdiff_t(b.firstQuad + b.quadCount) * 4);
        if (!m_mergedBatches.empty() && SameKey(m_mergedBatches.back(), b))
            m_mergedBatches.back().quadCount += b.quadCount;
        else
            m_mergedBatches.push_back({b.texture, b.clipped, b.clip, first, b.quadCount});
    }
    // Swapping keeps both sets of buffers allocated for later frames.
    m_vertices.swap(m_merged);
    m_batches.swap(m_mergedBatches);
    m_areas.clear();  // the runs as added are gone: later quads start runs of their own
}

void Renderer2D::AddRect(float x, float y, float w, float h, const Color& color, const Texture* texture,
                         const Vector4& uv, const Vector4* clip) {
    Vertex2D q[4] = {{{x, y}, {uv.x, uv.y}},
                     {{x, y + h}, {uv.x, uv.w}},
                     {{x + w, y + h}, {uv.z, uv.w}},
                     {{x + w, y}, {uv.z, uv.y}}};
    AddQuad(q, color, texture, clip);
}

void Renderer2D::Clear() {
    m_vertices.clear();
    m_batches.clear();
    m_areas.clear();
}

}  // namespace rd
