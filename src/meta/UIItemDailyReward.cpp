/*
 * Fills one day tile: InitUI writes the texts and sets the two markers, and InitSkin swaps the
 * money for a skin picture.
 */
#include "meta/UIItemDailyReward.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "util/UtilGame.h"

namespace rd {

void UIItemDailyReward::InitUI(const DailyRewardInfo& dailyRewardInfo, int32_t currentRewardDay,
                               int32_t currentDay) {
    _info = dailyRewardInfo;
    if (_tmpCount) _tmpCount->SetText(UtilGame::ConvertMoneyToText(_info.Count));
    // Days count from 0, so day 0 reads "Day 1"; the 64-bit sum cannot overflow.
    if (_tmpDay) _tmpDay->SetText("Day " + std::to_string(int64_t(_info.Day) + 1));
    if (_objectCurrentDay) _objectCurrentDay->SetActive(false);
    if (_objectReceived) _objectReceived->SetActive(false);
    // With currentRewardDay 3, days 0, 1 and 2 are marked as claimed.
    if (_info.Day < currentRewardDay && _objectReceived) _objectReceived->SetActive(true);
    if (_info.Day == currentDay && _objectCurrentDay) _objectCurrentDay->SetActive(true);
}

void UIItemDailyReward::InitSkin(SpritePtr sprite) {
    if (_icon) {
        _icon->SetSprite(std::move(sprite));
        _icon->transform().SetLocalScale(Vector3(kSkinIconScale));
    }
    if (_tmpCount) _tmpCount->gameObject().SetActive(false);
}

}  // namespace rd
