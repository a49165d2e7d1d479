#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace rd {

class Texture2D;

/// A picture: a texture region with nine-slice borders (pixels) for sliced drawing.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Vector4 uv{0, 0, 1, 1};      ///< u0, v0, u1, v1
    Vector4 border{0, 0, 0, 0};  ///< left, bottom, right, top in pixels
    Vector2 size{0, 0};          ///< pixels
};
using SpritePtr = std::shared_ptr<Sprite>;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  ///< Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float v) { m_fillAmount = v < 0 ? 0 : (v > 1 ? 1 : v); }

private:
    float m_fillAmount = 1.0f;
};

class RenderTexture;

/// Shows a texture as it is (a camera's render target, for example).
class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTexture> texture;
    Vector4 uvRect{0, 0, 1, 1};
};

}  // namespace rd
