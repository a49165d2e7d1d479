/*
 * Keeps the money label and its coin in step with the balance: enabling subscribes and refreshes,
 * and each change event refreshes with a bounce.
 */
#include "ui/UIMoneyBoard.h"

#include "base/EventManager.h"
#include "core/GameMaster.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "util/UtilGame.h"

namespace rd {

void UIMoneyBoard::OnEnable() {
    // Taken only once, as a later enable could find the coin enlarged in mid-bounce.
    if (_coinObject && !m_hasRest) {
        m_restScale = _coinObject->localScale();
        m_hasRest = true;
    }
    EventManager::OnChangeCoin.Subscribe(this, &UIMoneyBoard::OnUpdateCoin);
    // Changes made while disabled were not heard, so the text is refreshed here, without a bounce.
    UpdateText(false);
}

void UIMoneyBoard::OnDisable() {
    EventManager::OnChangeCoin.Unsubscribe(this, &UIMoneyBoard::OnUpdateCoin);
}

void UIMoneyBoard::OnUpdateCoin() {
    UpdateText(true);
}

void UIMoneyBoard::UpdateText(bool isAnim) {
    if (isAnim && _coinObject) {
        Tween bounce = Tweens::DOScale(*_coinObject, m_restScale * 1.15f, 0.15f).SetLoops(2, LoopType::Yoyo);
        Tweens::ChangeValues<Vector3>(bounce, m_restScale, m_restScale * 1.15f);
    }
    if (_tmp) _tmp->SetText(UtilGame::ConvertMoneyToText(GameMaster::MONEY()));
}

}  // namespace rd
