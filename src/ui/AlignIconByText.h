#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace rd {

class Text;
class Transform;

/// Keeps an icon after the end of a label: x = offset + width of one character × length.
class AlignIconByText : public Behaviour {
public:
    Ref<Text> _tmp;
    Ref<Transform> _icon;  ///< may be empty
    float _offsetStart = 0;
    float _spaceOneText = 0;  ///< width of one character

    /// The length counts 16-bit text units (a character beyond U+FFFF counts two).
    void SetText(const std::string& str);
    void Test();
};

}  // namespace rd
