/*
 * Applies values handed in by the caller to the meter's fill, marker, label and picture, skipping
 * any part that is not set.
 */
#include "ui/UIProgressBar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rd {

void UIProgressBar::UpdateProgress(float val) {
    if (_fill) _fill->SetFillAmount(val);
    if (_arrow) {
        Vector2 p = _arrow->anchoredPosition();
        // With the default range, 0.25 puts the marker at -150. Values outside 0..1 run past the
        // ends: 1.1 gives 360.
        p.y = Mathf::LerpUnclamped(_arrowRange.x, _arrowRange.y, val);
        _arrow->SetAnchoredPosition(p);
    }
}

void UIProgressBar::UpdateTextKm(const std::string& val) {
    if (_tmp) _tmp->SetText(val);
}

void UIProgressBar::UpdateWarningColorFill() {
    if (_fill) _fill->SetColor(_warningColor);
}

void UIProgressBar::SetTagVisible(bool visible) {
    if (!_tmp) return;
    Transform* pill = _tmp->transform().parent();
    // A label directly under the marker has no pill of its own; hiding its parent would hide the
    // marker, so only the label is switched.
    GameObject& tag = pill && pill != _arrow.get() ? pill->gameObject() : _tmp->gameObject();
    if (tag.activeSelf() != visible) tag.SetActive(visible);
}

void UIProgressBar::ShowBreakChar() {
    if (_imgChar) _imgChar->sprite = _breakChar;
}

}  // namespace rd
