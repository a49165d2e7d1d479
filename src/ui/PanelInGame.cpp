/*
 * Drives the in-game HUD: it swaps objects for bonus levels, times the x-ray overlay against the
 * meter's tag and animates the praise text. The overlay and the tag's return run in separate
 * coroutines. m_showTag holds the id of a pending return, or zero when none is waiting, so that a
 * new overlay can cancel it.
 */
#include "ui/PanelInGame.h"

#include "audio/SoundManager.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/UIBoneStatus.h"
#include "ui/UIProgressBar.h"

namespace rd {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace

::rd::UIBoneStatus* PanelInGame::UIBoneStatus() const {
    return _uiBoneStatus.get();
}
::rd::UIProgressBar* PanelInGame::UIProgressBar() const {
    return _uIProgressBar.get();
}
GameObject* PanelInGame::Joystick() const {
    return _joystick.get();
}

void PanelInGame::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    GamePlayController* controller = GamePlayController::I();
    // The swap goes one way only: on a normal level both lists are left as they were.
    if (!controller || !controller->IsLevelBonus()) return;
    for (const Ref<GameObject>& object : _deactiveInBonusLevels)
        if (object) object->SetActive(false);
    for (const Ref<GameObject>& object : _activeInBonusLevels)
        if (object) object->SetActive(true);
}

void PanelInGame::ShowUIXray(float) {
    // A return still waiting from the last hide would otherwise bring the tag back during the new
    // overlay.
    if (m_showTag) StopCoroutine(m_showTag);
    m_showTag = 0;
    if (_uIProgressBar) _uIProgressBar->SetTagVisible(false);
    StartCoroutine(IE_ShowUIXray());
}

Coroutine PanelInGame::IE_ShowUIXray() {
    co_await WaitForSeconds(0.5f);
    if (_uiXRay) _uiXRay->SetActive(true);
}

void PanelInGame::HideUIXRay() {
    if (_uiXRay) _uiXRay->SetActive(false);
    if (gameObject().activeInHierarchy()) m_showTag = StartCoroutine(IE_ShowMeterTag());
}

Coroutine PanelInGame::IE_ShowMeterTag() {
    co_await WaitForSeconds(_tagHiddenAfterXRay);
    // The wait is over and this coroutine is about to end, so its id is forgotten and ShowUIXray
    // has nothing to stop.
    m_showTag = 0;
    if (_uIProgressBar) _uIProgressBar->SetTagVisible(true);
}

void PanelInGame::ShowTextStatusBreak(const std::string& str) {
    if (!_tmpStatusBreak) return;
    Text& label = *_tmpStatusBreak;
    label.SetText(str);
    label.gameObject().SetActive(true);
    Transform& t = label.transform();
    t.SetLocalScale(Vector3(0.0f));
    Tweens::DOScale(t, Vector3(1.0f), 0.25f);
    // The callback holds a Ref instead of the label itself, so if the object is destroyed during
    // the 2.25 s, the switch-off is simply skipped.
    Ref<GameObject> object = &label.gameObject();
    Tweens::DOScale(t, Vector3(0.0f), 0.5f).SetDelay(1.75f).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

void PanelInGame::Reload_OnClick() {
    if (GameMaster* master = GameMaster::I()) master->ReloadGame(0);
    Click();
}

}  // namespace rd
