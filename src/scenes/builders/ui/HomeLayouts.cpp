/*
 * Builds the widgets of the home panel and the bonus level's home panel in code. Both layouts
 * place their pieces in the panel's "Top" and "Bottom" parts and wire button clicks to the panel's
 * own methods. Helpers in the anonymous namespace make the money pill, level ribbon and progress
 * strip, attach the component that drives each, and hand it the objects it will update. Texts and
 * hidden markers set here are starting states for those components. Colours, speeds and fill
 * amounts come from the kit's style.
 */
#include "platform/core/GameObject.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "ui/AutoMoveUI.h"
#include "ui/PanelHome.h"
#include "ui/PanelHomeBonus.h"
#include "ui/SpinningUI.h"
#include "ui/UILevelBoard.h"
#include "ui/UILevelProgress.h"
#include "ui/UIMoneyBoard.h"
#include "ui/UIScaleButton.h"

namespace rd::SceneBuilders::ui {
namespace {

using uikit::ButtonParts;
using uikit::Kit;
using uikit::Pulse;

/// The balance in a dark pill with the coin that bounces on every change.
void MoneyBoard(Transform* parent, const Kit& kit, Vector2 anchor, Vector2 pos) {
    RectTransform* board = kit.Rect(parent, "MoneyBoard", anchor, pos, {380, 110});
    kit.PictureOn(board, "pill_dark");
    auto* money = board->gameObject().AddComponent<UIMoneyBoard>();
    Image* coin = kit.Picture(board, "Coin", "icon_coin", {0, 0.5f}, {-20, 0}, {136, 136});
    money->_coinObject = &coin->transform();
    money->_tmp = kit.Label(board, "Money", "0", 64, {1, 0.5f}, {-30, 2}, {230, 90});
    // The label sits at the right end, so a longer balance grows leftwards, towards the coin.
    money->_tmp->alignment = TextAnchor::MiddleRight;
}

/// "LEVEL n" on a blue ribbon.
void LevelBoard(Transform* parent, const Kit& kit, Vector2 anchor, Vector2 pos, Vector2 size) {
    // The text scales with the ribbon: a 480 by 120 ribbon gets font size 72 in a 440 by 96 box.
    Image* ribbon = kit.Picture(parent, "LevelBoard", "panel_header", anchor, pos, size);
    auto* board = ribbon->gameObject().AddComponent<UILevelBoard>();
    board->_tmp = kit.Label(ribbon->rectTransform(), "Level", "LEVEL 1", size.y * 0.6f, {0.5f, 0.5f}, {0, 4},
                            {size.x - 40, size.y * 0.8f});
}

/// The five levels of the group between the group's badges.
void LevelStrip(Transform* parent, const Kit& kit, Vector2 pos) {
    RectTransform* strip = kit.Rect(parent, "LevelProgress", {0.5f, 1}, pos, {860, 150});
    auto* progress = strip->gameObject().AddComponent<UILevelProgress>();
    const float barWidth = 560;
    // The track is 20 wider and 16 taller than the fill, which leaves a dark edge of 10 at the
    // ends and 8 above and below.
    Image* track = kit.Picture(strip, "Track", "pill_dark", {0.5f, 0.5f}, {0, 0}, {barWidth + 20, 42});
    Image* fill = kit.Picture(track->rectTransform(), "Fill", "bar_fill", {0.5f, 0.5f}, {0, 0},
                              {barWidth, 26}, kit.Col("StripFill"));
    // Progress is shown by the filled share of the image, so its rectangle keeps the full bar
    // width and the dots stay aligned with it.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    progress->_fill = fill;
    progress->_currentLevelImg = kit.Picture(strip, "CurrentGroup", "", {0, 0.5f}, {0, 0}, {140, 140});
    progress->_nextLevelImg = kit.Picture(strip, "NextGroup", "", {1, 0.5f}, {0, 0}, {140, 140});
    for (int i = 0; i < 5; ++i) {
        // Dots keep 40 clear of each bar end: the first is at -280 + 40 = -240 and the step is 480
        // / 4 = 120, giving -240, -120, 0, 120 and 240.
        float x = -barWidth * 0.5f + 40 + float(i) * (barWidth - 80) / 4;
        Image* dot = kit.Picture(strip, "Item" + std::to_string(i), "circle", {0.5f, 0.5f}, {x, 0}, {62, 62},
                                 kit.Col("StripIdle"));
        kit.Picture(dot->rectTransform(), "Rim", "ring", {0.5f, 0.5f}, {0, 0}, {62, 62}, kit.Col("Ink"));
        // "Current" and "Pass" both start hidden, leaving the plain idle dot. The current marker
        // is 92 across against the dot's 62, so it covers the dot completely.
        RectTransform* current = kit.Rect(dot->rectTransform(), "Current", {0.5f, 0.5f}, {0, 0}, {92, 92});
        kit.PictureOn(current, "circle", kit.Col("StripCurrent"));
        kit.Picture(current, "Rim", "ring", {0.5f, 0.5f}, {0, 0}, {92, 92}, kit.Col("Ink"));
        kit.Label(current, "Number", std::to_string(i + 1), 48, {0.5f, 0.5f}, {0, 2}, {80, 70});
        current->gameObject().SetActive(false);
        RectTransform* pass = kit.Rect(dot->rectTransform(), "Pass", {0.5f, 0.5f}, {0, 0}, {62, 62});
        kit.PictureOn(pass, "circle", kit.Col("StripPass"));
        kit.Picture(pass, "Check", "icon_check", {0.5f, 0.5f}, {0, 0}, {58, 58}, Color::White());
        pass->gameObject().SetActive(false);
        // Only the dot is handed over, so its "Current" and "Pass" children have to be reached
        // through it. Keep their names and order when changing this loop.
        progress->_allProgressItems.push_back(&dot->gameObject());
    }
    // One fill amount per dot, read from the style keys LevelFill0 to LevelFill4. They are set
    // apart from the dot positions, so moving the dots means adjusting these values too.
    for (int i = 0; i < 5; ++i) progress->_fillConfigs.push_back(kit.Val("LevelFill" + std::to_string(i)));
}

}  // namespace

void LayoutHome(PanelHome& panel, const Kit& kit) {
    // Pieces in "Top" hang from its upper edge with negative y, and those in "Bottom" stand on its
    // lower edge with positive y.
    Transform* top = Part(panel, "Top");
    Transform* bottom = Part(panel, "Bottom");

    // The joystick area switched on with the panel (it catches nothing on its own).
    panel._panelJoystick =
        &kit.Rect(&panel.transform(), "PanelJoystick", {0.5f, 0}, {0, 0}, {1080, 700})->gameObject();
    panel._panelJoystick->SetActive(false);
    // Created after the panel's parts were looked up, so it is moved to be the first child; in
    // sibling order the buttons then come after this large area and lie above it.
    panel._panelJoystick->transform().SetSiblingIndex(0);

    MoneyBoard(top, kit, {0, 1}, {50, -70});
    ButtonParts settings =
        kit.Btn(top, "Setting", "button_blue", {1, 1}, {-40, -50}, {150, 150}, "", 0, "icon_gear");
    uikit::OnClick(settings, &panel, &PanelHome::Setting_OnClick);
    LevelBoard(top, kit, {0.5f, 1}, {0, -250}, {480, 120});
    LevelStrip(top, kit, {0, -400});

    // Side buttons under the strip: spin and daily on the left, shop on the right.
    ButtonParts spin =
        kit.IconBtn(top, "Spin", "button_purple", {0, 1}, {40, -620}, 180, "icon_wheel", "SPIN");
    // The component sits on the icon's object, so only the wheel turns while the button's face and
    // label stay still.
    auto* turning = spin.icon->gameObject().AddComponent<SpinningUI>();
    turning->rotateSpeed = kit.Val("SpinIconSpeed");
    uikit::OnClick(spin, &panel, &PanelHome::Spin_OnClick);
    ButtonParts daily =
        kit.IconBtn(top, "Daily", "button_red", {0, 1}, {40, -880}, 180, "icon_gift", "DAILY");
    // Only the gift icon pulses here; for the play button below the whole button does.
    Pulse(&daily.icon->gameObject(), kit);
    uikit::OnClick(daily, &panel, &PanelHome::Daily_OnClick);
    ButtonParts shop =
        kit.IconBtn(top, "Shop", "button_orange", {1, 1}, {-40, -620}, 180, "icon_shop", "SHOP");
    uikit::OnClick(shop, &panel, &PanelHome::Shop_OnClick);
    ButtonParts replays =
        kit.IconBtn(top, "Replays", "button_blue", {1, 1}, {-40, -880}, 180, "icon_video", "REPLAYS");
    uikit::OnClick(replays, &panel, &PanelHome::Replays_OnClick);

    // Play, with a hint hand tapping it.
    kit.Picture(bottom, "PlayShadow", "shadow", {0.5f, 0}, {0, 330}, {720, 260});
    ButtonParts play =
        kit.Btn(bottom, "Play", "button_green", {0.5f, 0}, {0, 360}, {660, 210}, "PLAY", 120, "icon_play");
    Pulse(play.go, kit);
    uikit::OnClick(play, &panel, &PanelHome::StartGame_OnClick);
    Image* hand = kit.Picture(bottom, "Hand", "icon_hand", {0.5f, 0}, {260, 320}, {170, 170});
    auto* drift = hand->gameObject().AddComponent<AutoMoveUI>();
    // The drift starts exactly where the hand was placed, so it does not jump when the motion
    // begins. It moves 25 to the left and 40 up; move the picture and both end points together.
    drift->_posFrom = Vector3(260, 320, 0);
    drift->_posTo = Vector3(235, 360, 0);
    drift->_timeMove = kit.Val("HintTime");
    kit.Label(bottom, "Hint", "TAP TO PLAY", 56, {0.5f, 0}, {-40, 240}, {600, 80});
}

void LayoutHomeBonus(PanelHomeBonus& panel, const Kit& kit) {
    Transform* top = Part(panel, "Top");
    Transform* bottom = Part(panel, "Bottom");
    // Made before the title so that it lies behind it, and kept at 0.35 alpha so that the text
    // stays readable.
    kit.Picture(top, "Glow", "glow", {0.5f, 1}, {0, -120}, {1100, 700}, Color(1, 1, 1, 0.35f));
    Text* title =
        kit.Label(top, "Title", "BONUS LEVEL!", 150, {0.5f, 1}, {0, -300}, {1000, 200}, kit.Col("Title"));
    title->outlineWidth = 12;
    kit.Label(top, "Subtitle", "STEER THROUGH THE DOORS", 60, {0.5f, 1}, {0, -480}, {1000, 90});
    RectTransform* doors = kit.Rect(top, "Doors", {0.5f, 1}, {0, -620}, {900, 150});
    // The two arrays run in parallel: entry i of each describes door i, and the loop below expects
    // four of both. The divide and minus signs are not ASCII, so the file's encoding and the
    // label's font must support them.
    const char* ops[] = {"x2", "+50", "÷2", "−10"};
    const char* faces[] = {"button_green", "button_blue", "button_red", "button_orange"};
    // Centres fall at -330, -110, 110 and 330. With doors 190 wide that leaves gaps of 30, and the
    // row's 850 fits the 900 wide holder. The doors are pictures only, with no click handler.
    for (int i = 0; i < 4; ++i) {
        Image* door = kit.Picture(doors, std::string("Door") + ops[i], faces[i], {0.5f, 0.5f},
                                  {float(i) * 220 - 330, 0}, {190, 130});
        kit.Label(door->rectTransform(), "Op", ops[i], 64, {0.5f, 0.5f}, {0, 6}, {170, 100});
    }
    kit.Picture(bottom, "PlayShadow", "shadow", {0.5f, 0}, {0, 330}, {720, 260});
    // Same place and size as the home panel's play button, so the start button does not shift
    // between the two screens.
    ButtonParts play =
        kit.Btn(bottom, "Play", "button_green", {0.5f, 0}, {0, 360}, {660, 210}, "START", 120, "icon_play");
    Pulse(play.go, kit);
    uikit::OnClick(play, &panel, &PanelHomeBonus::StartGame_OnClick);
}

}  // namespace rd::SceneBuilders::ui
