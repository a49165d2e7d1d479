#pragma once
// One animated part of a panel. The panel starts every part's Show or Hide at once and waits
// for the longest duration among them.
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace rd {

class UIElementAnim : public Behaviour {
public:
    float _durationShow = 0.5f;   ///< seconds
    float _durationHide = 0.25f;  ///< seconds
    Tween _tweener;

    Tween Tweener() const { return _tweener; }
    void SetTweener(Tween tween) { _tweener = tween; }
    float DurationShow() const { return _durationShow; }
    float DurationHide() const { return _durationHide; }

    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// A part disabled mid-animation stops where it stands.
    void OnDisable() override { _tweener.Kill(false); }
};

}  // namespace rd
