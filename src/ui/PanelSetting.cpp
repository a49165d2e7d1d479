/*
 * Opens the store page or closes the settings, each with a click sound. Closing goes through the
 * UI manager, and without one only the sound is played.
 */
#include "ui/PanelSetting.h"

#include "audio/SoundManager.h"
#include "platform/services/Links.h"
#include "services/StorePage.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace

std::string PanelSetting::StoreLink() {
    return StorePage::Link();
}

void PanelSetting::RateUs_OnClick() {
    Links::OpenURL(StoreLink());
    Click();
}

void PanelSetting::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelSetting>();
    Click();
}

}  // namespace rd
