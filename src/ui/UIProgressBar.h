#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace rd {

class RectTransform;
class Text;

/// The height meter of the in-game panel.
class UIProgressBar : public Behaviour {
public:
    Vector2 _arrowRange{-300.0f, 300.0f};  ///< marker's vertical anchored position at progress 0 and 1
    Ref<RectTransform> _arrow;
    Ref<Image> _fill;
    Ref<Text> _tmp;
    Ref<Image> _imgChar;
    Color _warningColor = Color(1, 0.2f, 0.2f, 1);
    SpritePtr _breakChar;

    /// `val`: fraction of the height fallen, 0..1.
    void UpdateProgress(float val);
    void UpdateTextKm(const std::string& val);
    void UpdateWarningColorFill();
    void ShowBreakChar();
    /// Shows or hides the distance tag (the label's backing pill) without touching the meter.
    void SetTagVisible(bool visible);
};

}  // namespace rd
