#pragma once
// A colour (RGBA8) and optional depth target that cameras draw into and materials or the 2D
// overlay sample. The device makes the framebuffer on first use.
// The interface notes each frame in which it draws the texture and how large it is on screen
// there, for a camera that draws only what is shown (Camera::drawWhenShown).
#include <algorithm>
#include <memory>

#include "platform/render/Texture.h"

namespace rd {

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, bool depth = true) : m_depth(depth) {
        m_width = width < 1 ? 1 : width;
        m_height = height < 1 ? 1 : height;
    }
    bool hasDepth() const { return m_depth; }
    void Resize(int width, int height) {
        m_width = width < 1 ? 1 : width;
        m_height = height < 1 ? 1 : height;
        ++m_version;
    }

    /// The whole texture covers width × height screen pixels somewhere in that frame.
    void MarkShown(int frame, float width, float height) {
        if (frame != m_shownFrame) {
            m_shownFrame = frame;
            m_shownWidth = m_shownHeight = 0;
        }
        m_shownWidth = std::max(m_shownWidth, width);
        m_shownHeight = std::max(m_shownHeight, height);
    }
    bool ShownIn(int frame) const { return m_shownFrame == frame; }
    /// The largest size it was shown at in the last frame that showed it.
    float shownWidth() const { return m_shownWidth; }
    float shownHeight() const { return m_shownHeight; }

private:
    bool m_depth;
    int m_shownFrame = -1;
    float m_shownWidth = 0, m_shownHeight = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace rd
