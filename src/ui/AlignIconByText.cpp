/*
 * Sets a label and moves its icon to a spot computed from the text's length, not from its measured
 * width.
 */
#include "ui/AlignIconByText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace rd {

void AlignIconByText::SetText(const std::string& str) {
    if (_tmp) _tmp->SetText(str);
    if (!_icon) return;
    size_t units = 0;
    for (char32_t c : Utf8::Decode(str)) units += c > 0xFFFF ? 2 : 1;
    Vector3 p = _icon->localPosition();
    // With offset 10 and width 20, a letter plus an emoji is 1 + 2 units, so x = 70.
    p.x = _offsetStart + _spaceOneText * float(units);
    _icon->SetLocalPosition(p);
}

void AlignIconByText::Test() {
    SetText(_tmp ? _tmp->text() : std::string());
}

}  // namespace rd
