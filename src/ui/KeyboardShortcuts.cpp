#include "ui/KeyboardShortcuts.h"

#include <string_view>

#include "core/GameMaster.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

struct Closer {
    std::string_view panel;
    std::string_view button;  ///< the close control's object under the panel; empty = hide the panel
};

// Escape taps the same control a player would, so hidden or disabled controls (rate-us's
// "later" before it appears) keep the panel open.
constexpr Closer kClosers[] = {
    {"PanelSetting", "Close"},     {"PanelShop", "Close"},       {"PanelSpin", "Close"},
    {"PanelDailyReward", "Close"}, {"PanelRateUs", "RateLater"}, {"PanelPause", "Resume"},
};

// The big button of each screen, pressed by Space or Return.
constexpr Closer kMainButtons[] = {
    {"PanelHome", "Play"},
    {"PanelHomeBonus", "Play"},
    {"PanelDailyReward", "Claim"},
    {"PanelPause", "Resume"},
    {"PanelLeaderBoard", "Next"},
    {"PanelGameWin", "Collect"},
    {"PanelGameWinBonus", "Collect"},
    {"PanelSpin", "FreeSpin"},
    {"PanelRateUs", "BtnRate"},
    {"PanelBestDeal", "GetSkin"},
};

const Closer* MainButtonOf(const std::string& panel) {
    for (const Closer& c : kMainButtons)
        if (c.panel == panel) return &c;
    return nullptr;
}

const Closer* CloserOf(const std::string& panel) {
    for (const Closer& c : kClosers)
        if (c.panel == panel) return &c;
    return nullptr;
}

Button* ControlNamed(PanelBase& panel, std::string_view name) {
    for (Button* b : panel.gameObject().GetComponentsInChildren<Button>(true))
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

}  // namespace

void KeyboardShortcuts::Update() {
    // Once hidden, a panel closed by a key is an ordinary panel again when it next opens.
    if (m_closing && !m_closing->gameObject().activeSelf()) m_closing.reset();
    if (Input::GetKeyDown(Key::Escape)) CloseTopmostPanel();
    if (Input::GetKeyDown(Key::R)) RestartLevel();
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Return)) PressMainButton();
}

bool KeyboardShortcuts::PressMainButton() {
    UIManager* ui = UIManager::I();
    if (!ui) return false;
    for (auto it = ui->_panelBases.rbegin(); it != ui->_panelBases.rend(); ++it) {
        PanelBase* panel = it->get();
        if (!panel || !panel->gameObject().activeInHierarchy() || panel == m_closing.get()) continue;
        // Only the topmost screen answers; one without a main button (the HUD) takes no key.
        const Closer* main = MainButtonOf(panel->PanelName());
        Button* control = main ? ControlNamed(*panel, main->button) : nullptr;
        if (!control || !control->IsInteractable() || !control->isActiveAndEnabled()) return false;
        control->Click();
        return true;
    }
    return false;
}

bool KeyboardShortcuts::CloseTopmostPanel() {
    UIManager* ui = UIManager::I();
    if (!ui) return false;
    // Panels draw in hierarchy order, so the last open one is on top.
    for (auto it = ui->_panelBases.rbegin(); it != ui->_panelBases.rend(); ++it) {
        PanelBase* panel = it->get();
        if (!panel || !panel->gameObject().activeInHierarchy() || panel == m_closing.get()) continue;
        const Closer* closer = CloserOf(panel->PanelName());
        if (!closer) return false;
        if (closer->button.empty()) {
            panel->DeActiveMe();
        } else {
            Button* control = ControlNamed(*panel, closer->button);
            if (!control || !control->IsInteractable() || !control->isActiveAndEnabled()) return false;
            control->Click();
        }
        m_closing = panel;
        return true;
    }
    return false;
}

bool KeyboardShortcuts::RestartLevel() {
    GameMaster* master = GameMaster::I();
    if (m_restarting || !master || master->TypeStateGame() != TypeStateGame::Playing) return false;
    UIManager* ui = UIManager::I();
    PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr;
    if (!hud) return false;
    m_restarting = true;
    hud->Reload_OnClick();
    return true;
}

}  // namespace rd
