#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "ui/ToogleBase.h"

namespace rd {

class RectTransform;

/// A sliding knob: at its starting anchored x when on, `_deltaScroll` to the left when off.
/// Raises before it saves and plays no click.
class ToogleSoundSide : public ToogleBase {
public:
    Ref<RectTransform> _scrollRect;
    float _deltaScroll = 1;    ///< reference units
    float _timeScroll = 0.5f;  ///< seconds
    Vector3 _initPos{0.0f};

    void Start() override;
    void OnDisable() override;

protected:
    void Draw(bool animate) override;
    bool RaiseBeforeSave() const override { return true; }
    bool PlaysClick() const override { return false; }

private:
    Tween m_slide;
};

}  // namespace rd
