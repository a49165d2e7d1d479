#pragma once
// Base of everything drawn on a canvas: a colour and whether it catches pointer events.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class RectTransform;

class Graphic : public Behaviour {
public:
    const Color& color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    void SetAlpha(float a) { m_color.a = a; }
    bool raycastTarget = true;
    RectTransform* rectTransform() const;

private:
    Color m_color = Color::White();
};

}  // namespace rd
