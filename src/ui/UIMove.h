#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "ui/UIElementAnim.h"

namespace rd {

class RectTransform;

/// Moves the part's anchored position between its hidden and shown places.
class UIMove : public UIElementAnim {
public:
    Vector3 _hidePos{0.0f};
    Vector3 _showPos{0.0f};
    Ease _ease = Ease::Linear;
    Ref<RectTransform> m_curTrf;

    const Vector3& _HidePos() const { return _hidePos; }
    const Vector3& _ShowPos() const { return _showPos; }

    void Awake() override;
    void Show() override;
    void Hide() override;
};

}  // namespace rd
