/*
 * Hides its object after a delay that starts afresh on every enable.
 */
#include "util/HideByTime.h"

#include "platform/core/GameObject.h"

namespace rd {

void HideByTime::OnEnable() {
    CancelInvoke(&HideByTime::Hide);
    Invoke(&HideByTime::Hide, _timeHide);
}

void HideByTime::Hide() {
    gameObject().SetActive(false);
}

}  // namespace rd
