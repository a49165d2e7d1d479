#include "ui/PanelSetting.h"

#include "audio/SoundManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace

std::string PanelSetting::StoreLink() { return "market://details?id=" + Application::identifier(); }

void PanelSetting::RateUs_OnClick() {
    // No link opener in the platform layer yet: the request is logged.
    Log::Info("open " + StoreLink());
    Click();
}

void PanelSetting::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelSetting>();
    Click();
}

}  // namespace rd
