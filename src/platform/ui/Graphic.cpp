/*
 * Supplies the default look of a graphic: one untextured quad over its rectangle, or nothing when
 * it has no RectTransform.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace rd {

RectTransform* Graphic::rectTransform() const {
    return transform().asRectTransform();
}

void Graphic::PopulateGeometry(UIGeometry& out, const UIPopulateContext&) const {
    if (const RectTransform* rt = rectTransform()) out.AddRect(rt->rect(), {0, 0, 1, 1}, m_color, nullptr);
}

}  // namespace rd
