#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "ui/UIElementAnim.h"

namespace rd {

/// Scales the part between its hidden and shown scales.
class UIScale : public UIElementAnim {
public:
    Vector3 _hidePos{0.0f};
    Vector3 _showPos{1.0f};
    Ease _easeShow = Ease::OutBack;
    Ease _easeHide = Ease::Linear;
    Ref<Transform> m_curTrf;

    const Vector3& _HidePos() const { return _hidePos; }
    const Vector3& _ShowPos() const { return _showPos; }

    void Awake() override;
    void Show() override;
    void Hide() override;
};

}  // namespace rd
