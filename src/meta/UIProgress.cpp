/*
 * Shows a fraction as the bar's fill and as the arrow's place.
 */
#include "meta/UIProgress.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rd {

void UIProgress::Fill(float val) {
    if (_fill) _fill->SetFillAmount(val);
    if (!_arrow) return;
    float t = val < 0 ? 0 : (val > 1 ? 1 : val);
    Vector3 at = _arrow->anchoredPosition3D();
    // With a range of −100 to 100, 0.25 puts the arrow at −50.
    at.x = _range.x + (_range.y - _range.x) * t;
    _arrow->SetAnchoredPosition3D(at);
}

void UIProgress::SetText(const std::string& str) {
    if (_tmp) _tmp->SetText(str);
}

}  // namespace rd
