#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace rd {

class UITexture;

/// A picture: a texture region with nine-slice borders (pixels) for sliced drawing.
struct Sprite {
    std::string name;
    std::shared_ptr<UITexture> texture;
    Vector4 uv{0, 0, 1, 1};      ///< u0, v0, u1, v1
    Vector4 border{0, 0, 0, 0};  ///< left, bottom, right, top in pixels
    Vector2 size{0, 0};          ///< pixels
};
using SpritePtr = std::shared_ptr<Sprite>;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Draws a sprite (a white rectangle without one). Sliced keeps the sprite's borders at
/// border × pixelsPerUnitMultiplier reference units and stretches the middle; filled shows
/// fillAmount of the picture, cut as fillMethod says.
class Image : public Graphic {
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  ///< Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1
                         ///< right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;                ///< sliced: draw the middle
    float pixelsPerUnitMultiplier = 1.0f;  ///< sliced: reference units per border pixel

    float fillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float v) { m_fillAmount = v < 0 ? 0 : (v > 1 ? 1 : v); }

    /// Sets the sprite and, when `nativeSize`, the rectangle's size to the sprite's pixels.
    void SetSprite(SpritePtr s, bool nativeSize = false);

    void PopulateGeometry(UIGeometry& out, const UIPopulateContext& context) const override;

private:
    float m_fillAmount = 1.0f;
};

class RenderTexture;

/// Shows a texture as it is: a camera's render target (`texture`, drawn by the renderer) or,
/// when that is empty, a CPU picture (`uiTexture`).
class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTexture> texture;
    std::shared_ptr<UITexture> uiTexture;
    Vector4 uvRect{0, 0, 1, 1};  ///< x, y, width, height in uv units

    void PopulateGeometry(UIGeometry& out, const UIPopulateContext& context) const override;
};

}  // namespace rd
