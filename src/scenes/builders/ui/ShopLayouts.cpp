/*
 * Lays out the shop and the best-deal window, which share the preview screen, a picture area for
 * the character that lets taps through. The shop takes its tiles from the game data: each skin
 * becomes one tile, in data order, and goes into the panel's list. A tile is built with the
 * buttons and overlays for its different states at once, several of them in the same place, and
 * relies on UIItemSkin::LoadUI to set which ones show. The best-deal window is fixed apart from
 * its price label, which the panel keeps.
 */
#include "meta/PanelBestDeal.h"
#include "meta/PanelShop.h"
#include "meta/UIItemSkin.h"
#include "meta/UIPreviewScreen.h"
#include "platform/core/GameObject.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "ui/SpinningUI.h"
#include "ui/UIMoneyBoard.h"
#include "util/UtilGame.h"

namespace rd::SceneBuilders::ui {
namespace {

using uikit::ButtonParts;
using uikit::Kit;

/// One skin tile: the avatar with its locked and worn overlays, the name, two button slots.
UIItemSkin* SkinTile(RectTransform* grid, const Kit& kit, const SkinData& skin, Vector2 pos, Vector2 size) {
    // The whole tile is a button for the preview; the smaller buttons are its children, so they
    // lie on top of it and have clicks of their own.
    ButtonParts tile = kit.Btn(grid, "Skin" + skin.name, "tile", {0.5f, 1}, pos, size, "", 0);
    tile.button->pressedScale = 0.97f;
    auto* item = tile.go->AddComponent<UIItemSkin>();
    uikit::OnClick(tile, item, &UIItemSkin::Preview_OnClick);
    RectTransform* rt = tile.rt;
    // The avatar is square and sized from the tile's width: with 196 the back is 172 and the
    // picture 162, which leaves a rim of 5.
    Image* back = kit.Picture(rt, "AvatarBack", "rounded", {0.5f, 1}, {0, -12}, {size.x - 24, size.x - 24},
                              kit.Col("AvatarBack"));
    item->_avatar = kit.Picture(back->rectTransform(), "Avatar", skin.icon, {0.5f, 0.5f}, {0, 0},
                                {size.x - 34, size.x - 34});
    // Made after the avatar, so the tint and the lock are drawn over it.
    RectTransform* locked = kit.Fill(back->rectTransform(), "NotBuy");
    kit.PictureOn(locked, "rounded", kit.Col("Locked"));
    kit.Picture(locked, "Lock", "icon_lock", {1, 1}, {6, 6}, {72, 72});
    item->_goNotBuy = &locked->gameObject();
    // The frame reaches 8 past each edge of the tile, less than the 10 between columns, so it does
    // not touch the tile beside it.
    Image* selected = kit.Picture(rt, "Selected", "frame", {0.5f, 0.5f}, {0, 0}, {size.x + 16, size.y + 16},
                                  kit.Col("Selected"));
    kit.Picture(selected->rectTransform(), "Badge", "icon_check", {1, 1}, {10, 10}, {76, 76});
    item->_goSelected = &selected->gameObject();
    // With a width of 196 the avatar back ends 12 + 172 = 184 below the top, and the name starts
    // at 190, just under it.
    kit.Label(rt, "Name", skin.name, 36, {0.5f, 1}, {0, -size.x + 6}, {size.x - 16, 50}, kit.Col("TextDark"),
              false);

    // Two button places measured from the bottom: slot2 covers 14 to 78 and slot1 84 to 148. Buy,
    // Spin, Select and Remove share slot1, so at most one of them may be active at a time.
    Vector2 slot1{0, 84}, slot2{0, 14};
    Vector2 bsize{size.x - 20, 64};
    ButtonParts buy = kit.Btn(rt, "Buy", "button_green", {0.5f, 0}, slot1, bsize,
                              UtilGame::ConvertMoneyToText(skin.goldUnlock), 40, "icon_coin");
    uikit::OnClick(buy, item, &UIItemSkin::Buy_OnClick);
    item->_btnBuy = buy.go;
    item->_tmpPrice = buy.label;
    // A skin sold for gold has Buy in slot1, so the ads button goes below it; otherwise the ads
    // button takes slot1 itself. The count starts at zero: an adsUnlock of 3 gives "0/3".
    ButtonParts ads = kit.Btn(rt, "WatchAds", "button_purple", {0.5f, 0}, skin.isUnlockByGold ? slot2 : slot1,
                              bsize, "0/" + std::to_string(skin.adsUnlock), 40, "icon_video");
    uikit::OnClick(ads, item, &UIItemSkin::WatchAds_OnClick);
    item->_btnWatchAds = ads.go;
    item->_tmpCountWatchAds = ads.label;
    ButtonParts spin =
        kit.Btn(rt, "Spin", "button_orange", {0.5f, 0}, slot1, bsize, "SPIN", 40, "icon_wheel");
    uikit::OnClick(spin, item, &UIItemSkin::Spin_OnClick);
    item->_btnSpin = spin.go;
    ButtonParts select = kit.Btn(rt, "Select", "button_blue", {0.5f, 0}, slot1, bsize, "SELECT", 40);
    uikit::OnClick(select, item, &UIItemSkin::Select_OnClick);
    item->_btnSelect = select.go;
    ButtonParts remove = kit.Btn(rt, "Remove", "button_gray", {0.5f, 0}, slot1, bsize, "REMOVE", 40);
    uikit::OnClick(remove, item, &UIItemSkin::Remove_OnClick);
    item->_btnRemove = remove.go;
    // Every showing of the shop sets the states from the save (UIItemSkin::LoadUI).
    return item;
}

/// Where the preview character appears (its camera's picture); taps go through it.
void PreviewScreen(Transform* parent, const Kit& kit, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform* rt = kit.Rect(parent, "Preview", anchor, pos, size);
    auto* picture = rt->gameObject().AddComponent<RawImage>();
    picture->raycastTarget = false;
    rt->gameObject().AddComponent<UIPreviewScreen>();
}

}  // namespace

void LayoutShop(PanelShop& panel, const Kit& kit, const GameData& data) {
    Transform* window = Part(panel, "Window");
    // A sheet from the bottom; the preview character stands on the spot above it.
    Image* glow = kit.Picture(window, "Glow", "glow", {0.5f, 1}, {0, -40}, {900, 900}, Color(1, 1, 1, 0.4f));
    glow->rectTransform()->SetPivot({0.5f, 0.5f});  // turns about its centre
    // The offset is set again because it now measures to the centre: 450 is half of 900, so the
    // glow's upper edge meets the top of the window.
    glow->rectTransform()->SetAnchoredPosition({0, -450});
    glow->gameObject().AddComponent<SpinningUI>()->rotateSpeed = kit.Val("GlowSpeed");
    kit.Picture(window, "Spot", "circle_soft", {0.5f, 1}, {0, -700}, {520, 120}, Color(0, 0, 0, 0.35f));
    PreviewScreen(window, kit, {0.5f, 1}, {0, -20}, {540, 720});
    RectTransform* sheet = kit.Rect(window, "Sheet", {0.5f, 0}, {0, -30}, {1080, 1110});
    Image* face = kit.PictureOn(sheet, "panel");
    // The sheet takes taps itself, so a tap between the tiles does not fall through to what lies
    // behind.
    face->raycastTarget = true;
    Image* ribbon = kit.Picture(sheet, "Header", "panel_header", {0.5f, 1}, {0, 60}, {560, 150});
    kit.Label(ribbon->rectTransform(), "Title", "SHOP", 90, {0.5f, 0.5f}, {0, 6}, {500, 120});
    uikit::OnClick(kit.Btn(sheet, "Close", "button_red", {1, 1}, {-30, 50}, {130, 130}, "", 0, "icon_cross"),
                   &panel, &PanelShop::Close_OnClick);
    RectTransform* money = kit.Rect(window, "MoneyBoard", {0, 1}, {50, -70}, {330, 100});
    kit.PictureOn(money, "pill_dark");
    auto* board = money->gameObject().AddComponent<UIMoneyBoard>();
    board->_coinObject =
        &kit.Picture(money, "Coin", "icon_coin", {0, 0.5f}, {-16, 0}, {120, 120})->transform();
    board->_tmp = kit.Label(money, "Money", "0", 56, {1, 0.5f}, {-24, 2}, {200, 80});
    board->_tmp->alignment = TextAnchor::MiddleRight;

    RectTransform* grid = kit.Rect(sheet, "Grid", {0.5f, 1}, {0, -120}, {1040, 960});
    Vector2 tile{196, 420};
    for (size_t i = 0; i < data.skins.size(); ++i) {
        // Five columns around the middle: skin 0 is at (-412, 0), skin 7 in column 2 of row 1 at
        // (0, -450). The steps leave 10 between columns and 30 between rows. Nothing here scrolls:
        // two rows take 870 of the grid's 960, which is room for ten skins.
        int col = int(i % 5), row = int(i / 5);
        Vector2 pos{(float(col) - 2) * 206, -float(row) * 450};
        panel._uIItemSkins.push_back(SkinTile(grid, kit, data.skins[i], pos, tile));
    }
}

void LayoutBestDeal(PanelBestDeal& panel, const Kit& kit) {
    Transform* window = Part(panel, "Window");
    Text* title =
        kit.Label(window, "Title", "BEST DEAL!", 150, {0.5f, 0.5f}, {0, 760}, {1000, 200}, kit.Col("Title"));
    title->outlineWidth = 12;
    kit.Label(window, "Subtitle", "A NEW SKIN, FREE!", 64, {0.5f, 0.5f}, {0, 610}, {900, 90});
    // The preview character presents the skin in this space.
    Image* glow = kit.Picture(window, "Glow", "glow", {0.5f, 0.5f}, {0, 150}, {1100, 1100},
                              Color(1, 0.95f, 0.6f, 0.5f));
    // This glow is placed by its centre, so it needs no change of pivot before it spins, unlike
    // the one in the shop.
    glow->gameObject().AddComponent<SpinningUI>()->rotateSpeed = kit.Val("GlowSpeed");
    kit.Picture(window, "Podium", "circle_soft", {0.5f, 0.5f}, {0, -180}, {560, 140}, Color(0, 0, 0, 0.35f));
    PreviewScreen(window, kit, {0.5f, 0.5f}, {0, 160}, {600, 800});
    Image* worth = kit.Picture(window, "Worth", "pill_dark", {0.5f, 0.5f}, {0, -330}, {560, 120});
    Text* label = kit.Label(worth->rectTransform(), "Label", "WORTH", 54, {0, 0.5f}, {40, 2}, {200, 80});
    label->alignment = TextAnchor::MiddleLeft;
    panel._tmpPrice = kit.CoinAmount(worth->rectTransform(), "Price", "0", 60, {1, 0.5f}, {-30, 0}, 280);
    ButtonParts get = kit.Btn(window, "GetSkin", "button_purple", {0.5f, 0.5f}, {0, -530}, {640, 200},
                              "GET IT", 100, "icon_video");
    uikit::Pulse(get.go, kit);
    uikit::OnClick(get, &panel, &PanelBestDeal::GetSkin_OnClick);
    ButtonParts decline =
        kit.Btn(window, "NoThanks", "button_gray", {0.5f, 0.5f}, {0, -720}, {420, 120}, "No thanks", 56);
    uikit::OnClick(decline, &panel, &PanelBestDeal::NoThanks_OnClick);
    // The panel keeps the button's object; it is left visible here.
    panel._btnNoThanks = decline.go;
}

}  // namespace rd::SceneBuilders::ui
