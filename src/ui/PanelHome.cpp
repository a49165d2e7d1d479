/*
 * Handles the lobby's buttons: each handler asks the game master or the UI manager to act and then
 * plays the click sound. The settings panel is shown by type, the panels of higher layers by a
 * class-name string.
 */
#include "ui/PanelHome.h"

#include "audio/SoundManager.h"
#include "core/GameMaster.h"
#include "platform/core/GameObject.h"
#include "ui/PanelSetting.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

template <class P>
void ShowPanel() {
    if (UIManager* ui = UIManager::I()) ui->Show<P>();
}

// The shop, spin, daily-reward and replays panels sit in the layers above: opened by class name.
void ShowPanel(const char* className) {
    // The string must match the panel's run-time class name, under which it is registered; the
    // compiler can't check it, so renaming a class means changing its string too.
    if (UIManager* ui = UIManager::I()) ui->ShowByName(className);
}

}  // namespace

void PanelHome::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    if (_panelJoystick) _panelJoystick->SetActive(true);
}

void PanelHome::StartGame_OnClick() {
    GameMaster* master = GameMaster::I();
    // This returns before the click sound, so a tap outside the Lobby state is silent as well as
    // ignored.
    if (!master || master->TypeStateGame() != TypeStateGame::Lobby) return;
    master->StartGame();
    Click();
}

void PanelHome::Shop_OnClick() {
    ShowPanel("PanelShop");
    Click();
}

void PanelHome::Replays_OnClick() {
    ShowPanel("PanelReplays");
    Click();
}

void PanelHome::Setting_OnClick() {
    ShowPanel<PanelSetting>();
    Click();
}

void PanelHome::Spin_OnClick() {
    ShowPanel("PanelSpin");
    Click();
}

void PanelHome::Daily_OnClick() {
    ShowPanel("PanelDailyReward");
    Click();
}

}  // namespace rd
