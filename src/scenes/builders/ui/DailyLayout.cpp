/*
 * Fills the daily reward window with one tile per configured reward, then adds the two claim
 * buttons. Each pass of the loop appends a reward record and a tile to the panel's two lists, so
 * the same index in both means the same day. The tiles carry all their state markers from the
 * start, and the markers are only switched on or off. Sizes and positions are worked out from the
 * number of rewards, so the data can change the cycle's length.
 */
#include <algorithm>

#include "meta/PanelDailyReward.h"
#include "meta/UIItemDailyReward.h"
#include "platform/core/GameObject.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "util/UtilGame.h"

namespace rd::SceneBuilders::ui {

void LayoutDailyReward(PanelDailyReward& panel, const uikit::Kit& kit, const GameData& data) {
    RectTransform* card = kit.Window(Part(panel, "Window"), "DAILY REWARD", {980, 1420}, {0, -20});
    uikit::OnClick(kit.CloseButton(card), &panel, &PanelDailyReward::Close_OnClick);
    kit.Label(card, "Hint", "COME BACK EVERY DAY!", 56, {0.5f, 1}, {0, -120}, {860, 80}, kit.Col("TextDark"),
              false);
    // The reward cycle (money per day; the fifth day may give a skin instead), four tiles a row.
    const int count = int(data.dailyRewards.size());
    for (int day = 0; day < count; ++day) {
        const DailyRewardData& reward = data.dailyRewards[size_t(day)];
        panel._dailyRewardInfos.push_back({reward.day, reward.count, reward.type});
        // With seven rewards, row 0 holds four tiles and row 1 three. `inRow` is at least 1 here,
        // since `day` is below `count`, so the division is sound. Four tiles are 205 wide with a
        // pitch of 220, at x -330, -110, 110 and 330. Three are capped at 275 with a pitch of 290,
        // at -290, 0 and 290. Rows start at y -220 and -530.
        int row = day / 4;
        int col = day % 4;
        int inRow = std::min(4, count - row * 4);
        float width = inRow == 4 ? 205.0f : std::min(275.0f, 880.0f / float(inRow) - 15.0f);
        Vector2 size(width, 290);
        float pitch = width + 15;
        float x = -pitch * float(inRow - 1) / 2 + pitch * float(col);
        float y = -220 - 310 * float(row);
        Image* tile = kit.Picture(card, "Day" + std::to_string(day + 1), "tile", {0.5f, 1}, {x, y}, size);
        RectTransform* rt = tile->rectTransform();
        auto* item = tile->gameObject().AddComponent<UIItemDailyReward>();
        item->_info = panel._dailyRewardInfos.back();
        Image* today = kit.Picture(rt, "Today", "frame", {0.5f, 0.5f}, {0, 0}, {size.x + 24, size.y + 24},
                                   kit.Col("Today"));
        item->_objectCurrentDay = &today->gameObject();
        // The first day is the marked one in the built state, and no tile is shown as received.
        today->gameObject().SetActive(day == 0);
        Image* ribbon = kit.Picture(rt, "DayRibbon", "panel_header", {0.5f, 1}, {0, 26}, {size.x - 20, 70});
        item->_tmpDay = kit.Label(ribbon->rectTransform(), "Day", "Day " + std::to_string(day + 1), 44,
                                  {0.5f, 0.5f}, {0, 4}, {size.x - 40, 56});
        item->_icon = kit.Picture(rt, "Icon", "icon_coin", {0.5f, 0.5f}, {0, 10}, {130, 130});
        item->_tmpCount = kit.Label(rt, "Count", UtilGame::ConvertMoneyToText(reward.count), 56, {0.5f, 0},
                                    {0, 20}, {size.x - 20, 72}, kit.Col("Title"));
        RectTransform* received = kit.Fill(rt, "Received");
        kit.PictureOn(received, "rounded", kit.Col("Received"));
        kit.Picture(received, "Check", "icon_check", {0.5f, 0.5f}, {0, 0}, {140, 140});
        received->gameObject().SetActive(false);
        item->_objectReceived = &received->gameObject();
        panel._uIItemDailyRewards.push_back(item);
    }
    uikit::ButtonParts x2 = kit.Btn(card, "ClaimX2", "button_purple", {0.5f, 0}, {0, 230}, {620, 180},
                                    "CLAIM x2", 80, "icon_video");
    uikit::Pulse(x2.go, kit);
    uikit::OnClick(x2, &panel, &PanelDailyReward::ClaimX2_OnClick);
    // `_btnClaimX3` and `_tmpCollectX3` refer to this "CLAIM x2" button and its label.
    panel._btnClaimX3 = x2.go;
    panel._tmpCollectX3 = x2.label;
    uikit::ButtonParts claim =
        kit.Btn(card, "Claim", "button_green", {0.5f, 0}, {0, 70}, {420, 130}, "CLAIM", 64);
    uikit::OnClick(claim, &panel, &PanelDailyReward::Claim_OnClick);
    // `_btnNoThanks` is the plain claim button, which still calls Claim_OnClick.
    panel._btnNoThanks = claim.go;
    panel._tmpCollect = claim.label;
}

}  // namespace rd::SceneBuilders::ui
