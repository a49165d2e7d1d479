/*
 * Drives small widgets that share no state with one another: money board, level label and strip,
 * pulsing and shaking buttons, spinner, loading bar, moving element and an icon placed after a
 * text. They take their values from the game state, the level catalogue or their own fields, and
 * begin in Start or OnEnable. The pulse, shake and movement keep no tween handle, so OnDisable
 * ends them through the transform they target.
 */
#include "base/EventManager.h"
#include "core/GameMaster.h"
#include "level/LevelConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/Utf8.h"
#include "ui/AlignIconByText.h"
#include "ui/AutoMoveUI.h"
#include "ui/SpinningUI.h"
#include "ui/UILevelBoard.h"
#include "ui/UILevelProgress.h"
#include "ui/UILoadingBar.h"
#include "ui/UIMoneyBoard.h"
#include "ui/UIScaleButton.h"
#include "ui/UIShakeButton.h"
#include "util/UtilGame.h"

namespace rd {

void UIMoneyBoard::OnEnable() {
    // The scale is recorded at the first enable only, since the coin may be mid-bounce at a later
    // one.
    if (_coinObject && !m_hasRest) {
        m_restScale = _coinObject->localScale();
        m_hasRest = true;
    }
    EventManager::OnChangeCoin.Subscribe(this, &UIMoneyBoard::OnUpdateCoin);
    UpdateText(false);
}

void UIMoneyBoard::OnDisable() { EventManager::OnChangeCoin.Unsubscribe(this, &UIMoneyBoard::OnUpdateCoin); }

void UIMoneyBoard::OnUpdateCoin() { UpdateText(true); }

void UIMoneyBoard::UpdateText(bool isAnim) {
    if (isAnim && _coinObject) {
        // Two loops of 0.15 s: one up to 1.15 times the rest scale, one back down to it.
        Tween bounce = Tweens::DOScale(*_coinObject, m_restScale * 1.15f, 0.15f).SetLoops(2, LoopType::Yoyo);
        Tweens::ChangeValues<Vector3>(bounce, m_restScale, m_restScale * 1.15f);
    }
    if (_tmp) _tmp->SetText(UtilGame::ConvertMoneyToText(GameMaster::MONEY()));
}

void UILevelBoard::Start() {
    if (_tmp) _tmp->SetText("LEVEL " + std::to_string(int64_t(GameMaster::LEVEL()) + 1));
}

void UILevelProgress::Start() {
    // A negative level reads as 0, as the catalogue does.
    int32_t level = std::max(GameMaster::LEVEL(), int32_t(0));
    if (LevelConfig* catalogue = LevelConfig::I()) {
        const LevelGroupInfo* group = catalogue->GetLevelGroupInfo(level);
        // Asks for the group five levels ahead; the guard keeps the addition from overflowing near
        // INT32_MAX.
        const LevelGroupInfo* next = catalogue->GetLevelGroupInfo(level > INT32_MAX - 5 ? level : level + 5);
        if (_currentLevelImg && group) _currentLevelImg->sprite = group->IconNext;
        if (_nextLevelImg && next) _nextLevelImg->sprite = next->IconCurrent;
    }
    // Level 7 gives 2, the third place in the strip, which picks both the fill amount and the
    // current item.
    int index = level % 5;
    if (_fill) {
        if (size_t(index) < _fillConfigs.size())
            _fill->SetFillAmount(_fillConfigs[size_t(index)]);
        else
            Log::Error("UILevelProgress: _fillConfigs has no entry " + std::to_string(index));
    }
    for (size_t i = 0; i < _allProgressItems.size(); ++i) {
        GameObject* item = _allProgressItems[i].get();
        // An empty slot is skipped but still counts as a place, so the items after it keep their
        // positions.
        if (!item) continue;
        int pos = int(i);
        if (Transform* current = item->transform().Find("Current")) current->gameObject().SetActive(pos == index);
        if (Image* own = item->GetComponent<Image>()) own->SetEnabled(pos != index);
        if (Transform* pass = item->transform().Find("Pass")) pass->gameObject().SetActive(pos < index);
    }
}

void UIScaleButton::Start() {
    Tweens::DOScale(transform(), _valueScale, _time).SetEase(_ease).SetLoops(-1, LoopType::Yoyo);
}

void UIScaleButton::OnDisable() { TweenManager::I().Kill(&transform()); }

void UIShakeButton::OnEnable() {
    Tweens::DOShakeRotation(transform(), _duration, _shakingRotation, 10, 90, true)
        .SetLoops(_numLoopPerShake, LoopType::Yoyo);
}

void UIShakeButton::OnDisable() { TweenManager::I().Kill(&transform()); }

// Stays null on an object without a RectTransform, and Update then does nothing.
void SpinningUI::Start() { rectComponent = dynamic_cast<RectTransform*>(&transform()); }

void SpinningUI::Update() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: rotateSpeed 90 and
    // a 0.02 s frame turn it by 1.8.
    if (rectComponent) rectComponent->Rotate(Vector3(0, 0, rotateSpeed * Time::deltaTime()));
}

void UILoadingBar::Start() {
    if (_fill) Tweens::DOFillAmount(*_fill, 1.0f, 1.0f);
}

void AutoMoveUI::OnEnable() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    // The tween runs from where the object stands, so it is placed first; without this, a
    // re-enable would swing from wherever the last run was stopped.
    rt->SetAnchoredPosition3D(_posFrom);
    Tweens::DOAnchorPos3D(*rt, _posTo, _timeMove).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void AutoMoveUI::OnDisable() { TweenManager::I().Kill(&transform()); }

void AlignIconByText::SetText(const std::string& str) {
    if (_tmp) _tmp->SetText(str);
    if (!_icon) return;
    size_t units = 0;
    // Counts UTF-16 units, not characters: a code point above 0xFFFF takes two, so one letter and
    // one emoji of that kind make 3.
    for (char32_t c : Utf8::Decode(str)) units += c > 0xFFFF ? 2 : 1;
    Vector3 p = _icon->localPosition();
    // Each unit counts as equally wide: start 10, spacing 8 and 3 units put the icon at x 34. An
    // empty text leaves it at _offsetStart.
    p.x = _offsetStart + _spaceOneText * float(units);
    _icon->SetLocalPosition(p);
}

// Places the icon again for the text already in the label; with no label the text counts as empty.
void AlignIconByText::Test() { SetText(_tmp ? _tmp->text() : std::string()); }

}  // namespace rd
