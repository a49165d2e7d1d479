/*
 * Holds the button handlers and display updates of several screens: the two lobbies, the HUD, the
 * bone picture, the progress bar and the settings. A handler passes its action to the game master
 * or the UI manager and then plays the click. Panels are opened by type, which is why the headers
 * of the shop, spin and daily-reward panels are needed here. The display methods push values into
 * widgets and skip those that are not set.
 */
#include "audio/SoundManager.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "meta/PanelDailyReward.h"
#include "meta/PanelShop.h"
#include "meta/PanelSpin.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PanelHome.h"
#include "ui/PanelHomeBonus.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSetting.h"
#include "ui/UIBoneStatus.h"
#include "ui/UIManager.h"
#include "ui/UIProgressBar.h"

namespace rd {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

template <class P>
void ShowPanel() {
    if (UIManager* ui = UIManager::I()) ui->Show<P>();
}

}  // namespace

void PanelHome::ActiveMe(Callback callBack) {
    // The base call builds the panel on first use, so a joystick reference that the builder fills
    // in is ready for the check that follows.
    PanelBase::ActiveMe(std::move(callBack));
    if (_panelJoystick) _panelJoystick->SetActive(true);
}

void PanelHome::StartGame_OnClick() {
    GameMaster* master = GameMaster::I();
    // A start is accepted from Lobby alone; any other state returns before the click, so the tap
    // makes no sound.
    if (!master || master->TypeStateGame() != TypeStateGame::Lobby) return;
    master->StartGame();
    Click();
}

void PanelHome::Shop_OnClick() {
    ShowPanel<PanelShop>();
    Click();
}

void PanelHome::Setting_OnClick() {
    ShowPanel<PanelSetting>();
    Click();
}

void PanelHome::Spin_OnClick() {
    ShowPanel<PanelSpin>();
    Click();
}

void PanelHome::Daily_OnClick() {
    ShowPanel<PanelDailyReward>();
    Click();
}

void PanelHomeBonus::StartGame_OnClick() {
    // No state is checked here, unlike in the normal lobby's start.
    if (GameMaster* master = GameMaster::I()) master->StartGame();
    Click();
}

UIBoneStatus* PanelInGame::UIBoneStatus() const {
    return _uiBoneStatus.get();
}
UIProgressBar* PanelInGame::UIProgressBar() const {
    return _uIProgressBar.get();
}
GameObject* PanelInGame::Joystick() const {
    return _joystick.get();
}

void PanelInGame::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    GamePlayController* controller = GamePlayController::I();
    if (!controller || !controller->IsLevelBonus()) return;
    // Switching off comes before switching on, so an object present in both lists ends up active.
    for (const Ref<GameObject>& object : _deactiveInBonusLevels)
        if (object) object->SetActive(false);
    for (const Ref<GameObject>& object : _activeInBonusLevels)
        if (object) object->SetActive(true);
}

// The parameter is unnamed because its value has no effect: the wait is fixed inside the
// coroutine.
void PanelInGame::ShowUIXray(float) { StartCoroutine(IE_ShowUIXray()); }

Coroutine PanelInGame::IE_ShowUIXray() {
    co_await WaitForSeconds(0.5f);
    if (_uiXRay) _uiXRay->SetActive(true);
}

void PanelInGame::HideUIXRay() {
    if (_uiXRay) _uiXRay->SetActive(false);
}

void PanelInGame::ShowTextStatusBreak(const std::string& str) {
    if (!_tmpStatusBreak) return;
    Text& label = *_tmpStatusBreak;
    label.SetText(str);
    label.gameObject().SetActive(true);
    Transform& t = label.transform();
    // The scale is reset to zero so that each text grows from nothing, whatever size the label had
    // before.
    t.SetLocalScale(Vector3(0.0f));
    Tweens::DOScale(t, Vector3(1.0f), 0.25f);
    Ref<GameObject> object = &label.gameObject();
    // Both tweens are set up now and the delay keeps them apart: the first is done at 0.25 s, the
    // second runs from 1.75 s to 2.25 s and then switches the object off.
    Tweens::DOScale(t, Vector3(0.0f), 0.5f).SetDelay(1.75f).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

void PanelInGame::Reload_OnClick() {
    if (GameMaster* master = GameMaster::I()) master->ReloadGame(0);
    Click();
}

// Switches on the broken picture for a bone and never switches one off. The four hand bones share
// one picture and the four leg bones another, so Hand_Left_2 after Hand_Right_1 changes nothing
// new. A value without a case, or a picture that is not set, is ignored.
void UIBoneStatus::BoneBreak(TypeBone typeBone) {
    GameObject* part = nullptr;
    switch (typeBone) {
        case TypeBone::Skull:
            part = _skullBreak.get();
            break;
        case TypeBone::Ribs:
            part = _hipBreak.get();
            break;
        case TypeBone::Pelvic:
            part = _pevisBreak.get();
            break;
        case TypeBone::Hand_Left_1:
        case TypeBone::Hand_Left_2:
        case TypeBone::Hand_Right_1:
        case TypeBone::Hand_Right_2:
            part = _handBreak.get();
            break;
        case TypeBone::Leg_Left_1:
        case TypeBone::Leg_Left_2:
        case TypeBone::Leg_Right_1:
        case TypeBone::Leg_Right_2:
            part = _legBreak.get();
            break;
    }
    if (part) part->SetActive(true);
}

void UIProgressBar::UpdateProgress(float val) {
    if (_fill) _fill->SetFillAmount(val);
    if (_arrow) {
        Vector2 p = _arrow->anchoredPosition();
        // The value is not clamped: with a range of -100 to 100, 0.5 puts the arrow at 0 and 1.2
        // puts it at 140, past the end. Only y is replaced, so the arrow keeps its x.
        p.y = Mathf::LerpUnclamped(_arrowRange.x, _arrowRange.y, val);
        _arrow->SetAnchoredPosition(p);
    }
}

void UIProgressBar::UpdateTextKm(const std::string& val) {
    if (_tmp) _tmp->SetText(val);
}

void UIProgressBar::UpdateWarningColorFill() {
    if (_fill) _fill->SetColor(_warningColor);
}

void UIProgressBar::ShowBreakChar() {
    if (_imgChar) _imgChar->sprite = _breakChar;
}

std::string PanelSetting::StoreLink() { return "market://details?id=" + Application::identifier(); }

void PanelSetting::RateUs_OnClick() {
    // No link opener in the platform layer yet: the request is logged.
    Log::Info("open " + StoreLink());
    Click();
}

void PanelSetting::Close_OnClick() {
    // Closing goes through the manager by type; with no manager, the tap only plays the click.
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelSetting>();
    Click();
}

}  // namespace rd
