/*
 * Sweeps the marker endlessly from Start until Stop, and turns its current position into a
 * multiplier whenever asked.
 */
#include "meta/UICollectXRandom.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace rd {

void UICollectXRandom::Start() {
    RectTransform* marker = _objectMove.get();
    if (!marker) return;
    marker->SetAnchoredPosition({_rangleMove.x, 0});
    Tweens::DOAnchorPosX(*marker, _rangleMove.y, _timeMove)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    IsRun = true;
}

// With the default ranges, x = 80 gives 4, x = −100 gives 3 and x = 300 gives 2. Without a marker
// the start of the sweep is used.
int32_t UICollectXRandom::GetValue() const {
    RectTransform* marker = _objectMove.get();
    float p = marker ? marker->anchoredPosition().x : _rangleMove.x;
    if (_rangleValueX4.x <= p && p <= _rangleValueX4.y) return 4;
    if (_rangleValueX3.x <= p && p <= _rangleValueX3.y) return 3;
    return 2;
}

void UICollectXRandom::Stop() {
    IsRun = false;
    if (RectTransform* marker = _objectMove.get()) TweenManager::I().Kill(marker);
}

}  // namespace rd
