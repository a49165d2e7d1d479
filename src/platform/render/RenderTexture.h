#pragma once
// A colour (RGBA8) and optional depth target that cameras draw into and materials or the 2D
// overlay sample. The device makes the framebuffer on first use.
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

private:
    bool m_depth;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace rd
