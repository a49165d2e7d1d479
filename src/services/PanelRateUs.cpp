/*
 * Opens the rating panel through its base class, then a coroutine hides the rate-later button and
 * brings it back after the wait; closing goes through UIManager.
 */
#include "services/PanelRateUs.h"

#include "platform/core/GameObject.h"
#include "ui/UIManager.h"

namespace rd {

void PanelRateUs::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    StartCoroutine(IE_DelayRateLater());
}

Coroutine PanelRateUs::IE_DelayRateLater() {
    if (_btnRateLater) _btnRateLater->SetActive(false);
    co_await WaitForSeconds(2.0f);
    if (_btnRateLater) _btnRateLater->SetActive(true);
}

void PanelRateUs::Close_OnCLick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelRateUs>();
}

}  // namespace rd
