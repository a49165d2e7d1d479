/*
 * Tracks one spin milestone through its pending, claimable and claimed states. Check derives the
 * state from the saved spin count and the stored claim flag; it runs at Start, on each OnSpin
 * event while enabled, and after a claim. GetReward_OnClick relies on the _isCanGet that Check
 * leaves behind.
 */
#include "meta/ButtonRewardSpin.h"

#include "audio/SoundManager.h"
#include "base/EventManager.h"
#include "meta/PanelSpin.h"
#include "meta/SkinConfig.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"
#include "ui/UIShakeButton.h"

namespace rd {

// The key holds only the count, so two milestones with the same _countSpin would share one claim.
std::string ButtonRewardSpin::Key() const {
    return PrefKeys::ButtonRewardSpin_ + std::to_string(_countSpin);
}

void ButtonRewardSpin::OnEnable() {
    EventManager::OnSpin.Subscribe(this, &ButtonRewardSpin::Check);
}

void ButtonRewardSpin::OnDisable() {
    EventManager::OnSpin.Unsubscribe(this, &ButtonRewardSpin::Check);
}

// The icon falls back from the fixed catalogue entry to LockSkinSpin(1), then LockSkinSpin(0). It
// affects only the picture; the payout uses _reward.
void ButtonRewardSpin::Start() {
    if (_reward.Type == TypeSpinReward::Skin) {
        SkinConfig* config = SkinConfig::I();
        _skinInfo = config ? config->Get(kMilestoneSkinIcon) : nullptr;
        if (!_skinInfo) _skinInfo = PanelSpin::LockSkinSpin(1);
        if (!_skinInfo) _skinInfo = PanelSpin::LockSkinSpin(0);
        if (_skinInfo && _icon) _icon->SetSprite(_skinInfo->Icon);
    }
    Check();
}

// With _countSpin 10, a count of 9 is pending; 10 is claimable while the stored flag is 0 and
// claimed once it is 1.
void ButtonRewardSpin::Check() {
    _isCanGet = false;
    if (_received) _received->SetActive(false);
    DataManager* data = DataManager::I();
    int32_t count = data ? data->SaveData().CountSpin : 0;
    if (count >= _countSpin) {
        if (PlayerPrefs::GetInt(Key(), 0) == 0) {
            _isCanGet = true;
            if (_uIShakeButton) _uIShakeButton->SetEnabled(true);
            if (_reached) _reached->SetActive(true);
            return;
        }
        if (_received) _received->SetActive(true);
    }
    if (_reached) _reached->SetActive(false);
    if (_uIShakeButton) _uIShakeButton->SetEnabled(false);
}

void ButtonRewardSpin::GetReward_OnClick() {
    if (!_isCanGet) return;
    // The claim is stored before paying, and Check then clears _isCanGet, so a second tap returns
    // early.
    PlayerPrefs::SetInt(Key(), 1);
    Check();
    if (UIManager* ui = UIManager::I())
        if (PanelSpin* panel = ui->GetPanel<PanelSpin>()) panel->ReceiveReward(_reward);
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace rd
