#include "meta/PanelDailyReward.h"
#include "meta/UIItemDailyReward.h"
#include "platform/core/GameObject.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "util/UtilGame.h"

namespace rd::SceneBuilders::ui {

void LayoutDailyReward(PanelDailyReward& panel, const uikit::Kit& kit) {
    RectTransform* card = kit.Window(Part(panel, "Window"), "DAILY REWARD", {980, 1420}, {0, -20});
    uikit::OnClick(kit.CloseButton(card), &panel, &PanelDailyReward::Close_OnClick);
    kit.Label(card, "Hint", "COME BACK EVERY DAY!", 56, {0.5f, 1}, {0, -120}, {860, 80}, kit.Col("TextDark"), false);
    // The reward cycle (money per day; the fifth day may give a skin instead).
    const int32_t counts[7] = {100, 200, 300, 500, 800, 1000, 2000};
    for (int day = 0; day < 7; ++day) {
        panel._dailyRewardInfos.push_back({day, counts[day], TypeSpinReward::Coin});
        // Four tiles on the first row, three wider ones below.
        bool first = day < 4;
        int col = first ? day : day - 4;
        Vector2 size = first ? Vector2(205, 290) : Vector2(275, 290);
        float x = first ? -330 + float(col) * 220 : -290 + float(col) * 290;
        float y = first ? -220 : -530;
        Image* tile = kit.Picture(card, "Day" + std::to_string(day + 1), "tile", {0.5f, 1}, {x, y}, size);
        RectTransform* rt = tile->rectTransform();
        auto* item = tile->gameObject().AddComponent<UIItemDailyReward>();
        item->_info = panel._dailyRewardInfos.back();
        Image* today = kit.Picture(rt, "Today", "frame", {0.5f, 0.5f}, {0, 0}, {size.x + 24, size.y + 24}, kit.Col("Today"));
        item->_objectCurrentDay = &today->gameObject();
        today->gameObject().SetActive(day == 0);
        Image* ribbon = kit.Picture(rt, "DayRibbon", "panel_header", {0.5f, 1}, {0, 26}, {size.x - 20, 70});
        item->_tmpDay = kit.Label(ribbon->rectTransform(), "Day", "Day " + std::to_string(day + 1), 44, {0.5f, 0.5f}, {0, 4},
                                  {size.x - 40, 56});
        item->_icon = kit.Picture(rt, "Icon", day == 4 ? "icon_gift" : "icon_coin", {0.5f, 0.5f}, {0, 10}, {130, 130});
        item->_tmpCount = kit.Label(rt, "Count", UtilGame::ConvertMoneyToText(counts[day]), 56, {0.5f, 0}, {0, 20},
                                    {size.x - 20, 72}, kit.Col("Title"));
        RectTransform* received = kit.Fill(rt, "Received");
        kit.PictureOn(received, "rounded", kit.Col("Received"));
        kit.Picture(received, "Check", "icon_check", {0.5f, 0.5f}, {0, 0}, {140, 140});
        received->gameObject().SetActive(false);
        item->_objectReceived = &received->gameObject();
        panel._uIItemDailyRewards.push_back(item);
    }
    uikit::ButtonParts x2 = kit.Btn(card, "ClaimX2", "button_purple", {0.5f, 0}, {0, 230}, {620, 180}, "CLAIM x2", 80, "icon_video");
    uikit::Pulse(x2.go, kit);
    panel._btnClaimX3 = x2.go;
    panel._tmpCollectX3 = x2.label;
    uikit::ButtonParts claim = kit.Btn(card, "Claim", "button_green", {0.5f, 0}, {0, 70}, {420, 130}, "CLAIM", 64);
    panel._btnNoThanks = claim.go;
    panel._tmpCollect = claim.label;
}

}  // namespace rd::SceneBuilders::ui
