#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "ui/UIElementAnim.h"

namespace rd {

class Image;

/// Fades the colour of the image on the same object from the hidden to the shown value.
/// Hiding keeps the shown colour: the part disappears with its panel.
class UIFade : public UIElementAnim {
public:
    Color _hideValue = Color(1, 1, 1, 0);
    Color _showValue = Color::White();
    Ease _ease = Ease::Linear;
    Ref<Image> m_curImg;

    void Awake() override;
    void Show() override;
    void Hide() override {}
};

}  // namespace rd
