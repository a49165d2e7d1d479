#pragma once
#include <array>

#include "platform/ui/Image.h"
#include "ui/ToogleBase.h"

namespace rd {

/// The image shows picture 0 when on, picture 1 when off.
class ToogleSoundSprite : public ToogleBase {
public:
    Ref<Image> _img;
    std::array<SpritePtr, 2> _spriteOnOff{};

protected:
    void Draw(bool animate) override;
};

}  // namespace rd
