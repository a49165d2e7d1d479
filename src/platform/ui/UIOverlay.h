#pragma once
// Draws the interface's draw list (UIModule) through the renderer's 2D overlay each frame.
// UITextures become Texture2Ds keyed by the gpuId this module hands out: re-copied when dirty,
// dropped when the UITexture dies (UITexture::onRelease). Render textures (RawImage) are drawn
// as they are. It also keeps UIModule's screen size equal to the display's.
// With the null device (headless) the interface skips building its draw list altogether.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace rd {

class Renderer2D;
class Texture2D;
class UITexture;

class UIOverlay final : public EngineModule {
public:
    /// Overlay pass order: after any game passes at the default order, so the interface is on top.
    static constexpr int kPassOrder = 100;

    explicit UIOverlay(Engine& engine);
    ~UIOverlay() override;

    /// Texture2Ds currently held for UITextures.
    size_t textureCount() const { return m_textures.size(); }
    /// The Texture2D standing for a UITexture, uploading it first when dirty.
    Texture2D* TextureFor(UITexture& texture);

private:
    void Fill(Renderer2D& out);

    Engine& m_engine;
    int m_sizeSystem = 0;
    int m_passId = 0;
    uint64_t m_nextId = 1;
    std::unordered_map<uint64_t, std::shared_ptr<Texture2D>> m_textures;
};

}  // namespace rd
