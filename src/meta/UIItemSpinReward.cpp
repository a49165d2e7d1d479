/*
 * Finds the slot's image and label in Awake, so Init has to come later; a part that is still null
 * is skipped.
 */
#include "meta/UIItemSpinReward.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "util/UtilGame.h"

namespace rd {

void UIItemSpinReward::Awake() {
    _icon = GetComponentInChildren<Image>(true);
    _tmp = GetComponentInChildren<Text>(true);
}

void UIItemSpinReward::Init(SpritePtr icon, float scaleIcon, int32_t count) {
    if (_icon) {
        _icon->transform().SetLocalScale(Vector3(scaleIcon));
        _icon->SetSprite(std::move(icon));
    }
    if (!_tmp) return;
    _tmp->gameObject().SetActive(count != 0);
    if (count != 0) _tmp->SetText(UtilGame::ConvertMoneyToText(count));
}

// Changes the text only: a label hidden by a count of 0 stays hidden.
void UIItemSpinReward::Init(int32_t count) {
    if (_tmp) _tmp->SetText(UtilGame::ConvertMoneyToText(count));
}

}  // namespace rd
