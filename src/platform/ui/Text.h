#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace rd {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A text label (UTF-8) drawn with the game font.
class Text : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float fontSize = 48;  ///< reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = true;
    Color outlineColor = Color(0, 0, 0, 0);
    float outlineWidth = 0;  ///< reference pixels; 0 draws no outline

private:
    std::string m_text;
};

}  // namespace rd
