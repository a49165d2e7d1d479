/*
 * Turns one tap on the rate button into an optional payment, a visit to the store page and a
 * delayed hide of the rate content. Start wires the button and shows the description that matches
 * the bridge's type. The tap handler starts a coroutine for the payment, link and hide, while the
 * handler itself plays the click and saves the rated flag.
 */
#include "services/RateUs.h"

#include "audio/SoundManager.h"
#include "base/Saturating.h"
#include "core/GameMaster.h"
#include "persistence/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/services/Links.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "services/OrvexBridge.h"
#include "services/StorePage.h"

namespace rd {
namespace {

// Without a bridge the type is 0, so the normal description shows and nothing is paid.
int TypeRate() {
    OrvexBridge* bridge = OrvexBridge::instance();
    return bridge ? bridge->TypeRate : 0;
}

}  // namespace

void RateUs::Start() {
    if (btnRate) btnRate->onClick.Subscribe(this, &RateUs::OnRateClick);
    bool reward = TypeRate() == 1;
    if (_desReward) _desReward->SetActive(reward);
    if (_desNormal) _desNormal->SetActive(!reward);
    OnShow();
}

void RateUs::OnShow() {
    if (btnRate) btnRate->SetInteractable(true);
}

void RateUs::OnHide() {
    gameObject().SetActive(false);
}

void RateUs::RateForUs() {
    StartCoroutine(IE_RateForUs());
}

void RateUs::OnRateClick() {
    RateForUs();
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
    PlayerPrefs::SetInt(PrefKeys::IS_RATE, 1);
    PlayerPrefs::Save();
}

Coroutine RateUs::IE_RateForUs() {
    // Read at the tap: a remote value that came while the panel was open decides the reward.
    if (TypeRate() == 1) GameMaster::SetMONEY(Saturating::Add(GameMaster::MONEY(), int64_t(kReward)));
    Links::OpenURL(StorePage::Link());
    // The wait runs on scaled time: while the time scale is zero, the content stays up.
    co_await WaitForSeconds(kHideDelay);
    OnHide();
}

}  // namespace rd
