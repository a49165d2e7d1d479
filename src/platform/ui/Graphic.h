#pragma once
// Base of everything drawn on a canvas: a colour and whether it catches pointer events.
// The drawn colour is color × tint × the alpha of the enclosing canvas groups; the tint belongs
// to transitions (a button's state colours), so tweens of `color` and transitions never fight.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/UIGeometry.h"

namespace rd {

class RectTransform;

class Graphic : public Behaviour {
public:
    const Color& color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    void SetAlpha(float a) { m_color.a = a; }
    bool raycastTarget = true;
    RectTransform* rectTransform() const;

    const Color& tintColor() const { return m_tint; }
    void SetTintColor(const Color& c) { m_tint = c; }

    /// Emits this graphic's quads in local rectangle space, colours before tint and alpha.
    virtual void PopulateGeometry(UIGeometry& out, const UIPopulateContext& context) const;

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
};

}  // namespace rd
