/*
 * Starts one timed tween of the fill amount, tied to no loading progress.
 */
#include "ui/UILoadingBar.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

namespace rd {

void UILoadingBar::Start() {
    if (_fill) Tweens::DOFillAmount(*_fill, 1.0f, 1.0f);
}

}  // namespace rd
