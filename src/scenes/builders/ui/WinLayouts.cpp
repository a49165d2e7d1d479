#include "base/EnumText.h"
#include "level/Tag.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelGameWinBonus.h"
#include "meta/UICollectXRandom.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/ArrowWheelBonus.h"
#include "player/ItemWheelBonus.h"
#include "replay/ReplayViewer.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "ui/SpinningUI.h"
#include "util/AutoRotate.h"

namespace rd::SceneBuilders::ui {
namespace {

using uikit::ButtonParts;
using uikit::Kit;

/// A big celebration title over a glow, above the card.
void Banner(Transform* parent, const Kit& kit, const std::string& text, float y) {
    Image* glow =
        kit.Picture(parent, "Glow", "glow", {0.5f, 0.5f}, {0, y}, {1300, 1300}, Color(1, 0.95f, 0.6f, 0.45f));
    glow->gameObject().AddComponent<SpinningUI>()->rotateSpeed = kit.Val("GlowSpeed");
    // Narrower than the screen by the pop-in's overshoot, so the title is never cut at its widest.
    Text* title = kit.Label(parent, "Banner", text, 130, {0.5f, 0.5f}, {0, y}, {940, 190}, kit.Col("Title"));
    title->outlineWidth = 12;
    for (int i = 0; i < 3; ++i)
        kit.Picture(parent, "Star" + std::to_string(i), "icon_star", {0.5f, 0.5f},
                    {float(i - 1) * 170, y + (i == 1 ? 190.0f : 150.0f)},
                    i == 1 ? Vector2(190, 190) : Vector2(150, 150));
}

/// The claim button (video icon, caption of the multiplied amount) and the later "no thanks".
template <class P>
void ClaimButtons(RectTransform* card, const Kit& kit, P& panel) {
    ButtonParts claim =
        kit.Btn(card, "Collect", "button_green", {0.5f, 0}, {0, 190}, {640, 190}, "$0", 96, "icon_video");
    uikit::Pulse(claim.go, kit);
    uikit::OnClick(claim, &panel, &P::CollectBonus_OnClick);
    panel._tmpWinBonus = claim.label;
    ButtonParts decline =
        kit.Btn(card, "NoThanks", "button_gray", {0.5f, 0}, {0, 40}, {420, 120}, "TAKE $0", 56);
    uikit::OnClick(decline, &panel, &P::NoThanks_OnClick);
    panel._tmpNoThanks = decline.label;
    panel._btn_NoThanks = decline.go;
    // Watching the fall again opens over the screen and changes nothing on it.
    ButtonParts replay = kit.Btn(card, "Replay", "button_purple", {0, 0}, {34, 40}, {210, 120}, "REPLAY", 50);
    replay.button->onClick.Subscribe(&panel, [] { ReplayViewer::WatchLast_OnClick(); });
}

}  // namespace

void LayoutGameWin(PanelGameWin& panel, const Kit& kit) {
    Transform* window = Part(panel, "Window");
    Banner(window, kit, "LEVEL COMPLETE!", 720);
    RectTransform* card = kit.Window(window, "", {940, 1160}, {0, -80});

    // The skeleton tally: every bone picture white, broken ones turn green.
    Image* back =
        kit.Picture(card, "TallyBack", "rounded", {0.5f, 1}, {0, -40}, {860, 560}, kit.Col("RowBack"));
    RectTransform* skeleton = kit.Rect(back->rectTransform(), "Skeleton", {0, 0.5f}, {40, 0}, {250, 500});
    const std::pair<TypeBone, const char*> bones[] = {{TypeBone::Skull, "skeleton_skull"},
                                                      {TypeBone::Ribs, "skeleton_ribs"},
                                                      {TypeBone::Pelvic, "skeleton_pelvis"},
                                                      {TypeBone::Hand_Left_1, "skeleton_hand_left_1"},
                                                      {TypeBone::Hand_Left_2, "skeleton_hand_left_2"},
                                                      {TypeBone::Hand_Right_1, "skeleton_hand_right_1"},
                                                      {TypeBone::Hand_Right_2, "skeleton_hand_right_2"},
                                                      {TypeBone::Leg_Left_1, "skeleton_leg_left_1"},
                                                      {TypeBone::Leg_Left_2, "skeleton_leg_left_2"},
                                                      {TypeBone::Leg_Right_1, "skeleton_leg_right_1"},
                                                      {TypeBone::Leg_Right_2, "skeleton_leg_right_2"}};
    for (const auto& [bone, sprite] : bones) {
        Image* img =
            kit.Picture(skeleton, std::string(EnumName(bone)), sprite, {0.5f, 0.5f}, {0, 0}, {250, 500});
        panel._typeBoneImageDictionary.Set(bone, Ref<Image>(img));
    }
    struct Tally {
        Ref<Text>* field;
        const char* name;
        const char* icon;
    };
    const Tally tallies[] = {{&panel._tmpSkull, "SKULL", "icon_skull"},
                             {&panel._tmpRibs, "RIBS", "icon_bone"},
                             {&panel._tmpPelvic, "PELVIS", "icon_bone"},
                             {&panel._tmpHand, "ARMS", "icon_bone"},
                             {&panel._tmpLeg, "LEGS", "icon_bone"}};
    for (int i = 0; i < 5; ++i) {
        RectTransform* row = kit.Rect(back->rectTransform(), std::string("Tally") + tallies[i].name, {1, 1},
                                      {-30, -30 - float(i) * 102}, {500, 92});
        kit.PictureOn(row, "pill", kit.Col("TallyRow"));
        kit.Picture(row, "Icon", tallies[i].icon, {0, 0.5f}, {16, 0}, {80, 80});
        Text* name = kit.Label(row, "Name", tallies[i].name, 50, {0, 0.5f}, {110, 2}, {230, 70},
                               kit.Col("TextDark"), false);
        name->alignment = TextAnchor::MiddleLeft;
        *tallies[i].field =
            kit.Label(row, "Count", "x0", 58, {1, 0.5f}, {-26, 2}, {140, 76}, kit.Col("Tally"));
        (*tallies[i].field)->alignment = TextAnchor::MiddleRight;
    }

    // The multiplier bar: x2 | x3 | x4 | x3 | x2 under a sweeping marker.
    RectTransform* bar = kit.Rect(card, "CollectXRandom", {0.5f, 1}, {0, -660}, {820, 110});
    auto* sweep = bar->gameObject().AddComponent<UICollectXRandom>();
    float half = bar->sizeDelta().x * 0.5f;
    sweep->_rangleMove = {-half + 20, half - 20};
    sweep->_rangleValueX4 = {-kit.Val("WinX4Half"), kit.Val("WinX4Half")};
    sweep->_rangleValueX3 = {-kit.Val("WinX3Half"), kit.Val("WinX3Half")};
    sweep->_timeMove = kit.Val("WinSweepTime");
    kit.Picture(bar, "Back", "pill_dark", {0.5f, 0.5f}, {0, 0}, {840, 120});
    struct Segment {
        float from, to;
        const char* face;
        const char* text;
    };
    float x3 = sweep->_rangleValueX3.y, x4 = sweep->_rangleValueX4.y;
    const Segment segments[] = {{-half, -x3, "button_blue", "x2"},
                                {-x3, -x4, "button_purple", "x3"},
                                {-x4, x4, "button_red", "x4"},
                                {x4, x3, "button_purple", "x3"},
                                {x3, half, "button_blue", "x2"}};
    for (const Segment& s : segments) {
        Image* seg = kit.Picture(bar, std::string("X") + s.text, s.face, {0.5f, 0.5f},
                                 {(s.from + s.to) * 0.5f, 0}, {s.to - s.from - 6, 96});
        kit.Label(seg->rectTransform(), "Value", s.text, 58, {0.5f, 0.5f}, {0, 4}, {s.to - s.from - 16, 80});
    }
    RectTransform* marker = kit.Rect(bar, "Marker", {0.5f, 0.5f}, {sweep->_rangleMove.x, 0}, {90, 200});
    kit.Picture(marker, "Arrow", "icon_arrow", {0.5f, 1}, {0, 40}, {100, 100});
    kit.Picture(marker, "Line", "rounded", {0.5f, 0.5f}, {0, -10}, {14, 130}, Color::White());
    sweep->_objectMove = marker;
    panel._uICollectXRandom = sweep;

    ClaimButtons(card, kit, panel);
}

void LayoutGameWinBonus(PanelGameWinBonus& panel, const Kit& kit) {
    Transform* window = Part(panel, "Window");
    Banner(window, kit, "BONUS COMPLETE!", 720);
    RectTransform* card = kit.Window(window, "", {940, 1160}, {0, -80});
    Text* collected = kit.CoinAmount(card, "MoneyBonus", "+0", 110, {0.5f, 1}, {40, -50}, 520);
    panel._tmpMoneyBonus = collected;

    // The multiplier wheel under a fixed arrow; it turns until the reward is taken.
    RectTransform* wheelRoot = kit.Rect(card, "WheelBonus", {0.5f, 1}, {0, -230}, {560, 560});
    wheelRoot->SetLocalScale(Vector3(0.86f));
    kit.Picture(wheelRoot, "Rim", "circle", {0.5f, 0.5f}, {0, 0}, {560, 560}, kit.Col("Ink"));
    kit.Picture(wheelRoot, "RimGold", "circle", {0.5f, 0.5f}, {0, 0}, {536, 536}, kit.Col("WheelRim"));
    RectTransform* disc = kit.Rect(wheelRoot, "Wheel", {0.5f, 0.5f}, {0, 0}, {500, 500});
    const char* values[] = {"x2", "x3", "x5", "x2", "x4", "x3", "x10", "x2"};
    for (int i = 0; i < 8; ++i) {
        Image* slice = kit.Picture(disc, std::string("Slice") + std::to_string(i), "circle", {0.5f, 0.5f},
                                   {0, 0}, {500, 500}, kit.Col("WheelSlice" + std::to_string(i % 4)));
        slice->type = ImageType::Filled;
        slice->fillMethod = FillMethod::Radial360;
        slice->fillOrigin = 1;
        slice->fillClockwise = false;
        slice->SetFillAmount(1.0f / 8.0f);
        slice->transform().SetLocalEulerAngles({0, 0, float(i) * 45 - 22.5f + 90});
        RectTransform* label =
            kit.Rect(disc, std::string("Value") + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {10, 10});
        label->transform().SetLocalEulerAngles({0, 0, float(i) * 45});
        kit.Label(label, "Text", values[i], 64, {0.5f, 0.5f}, {0, 170}, {150, 80});
        // The sector's sensor near the rim, where the fixed arrow meets it.
        RectTransform* sector = kit.Rect(label, "Sector", {0.5f, 0.5f}, {0, 200}, {10, 10});
        sector->gameObject().SetTag(Tag::WheelBonusItem);
        sector->gameObject().AddComponent<BoxCollider2D>()->SetSize({150, 60});
        sector->gameObject().AddComponent<ItemWheelBonus>()->_value = std::stoi(values[i] + 1);
    }
    kit.Picture(disc, "Hub", "circle", {0.5f, 0.5f}, {0, 0}, {110, 110}, kit.Col("Ink"));
    kit.Picture(disc, "HubGold", "icon_coin", {0.5f, 0.5f}, {0, 0}, {96, 96});
    auto* turn = disc->gameObject().AddComponent<AutoRotate>();
    turn->_dirRotate = {0, 0, -1};
    turn->_speedRotate = kit.Val("BonusWheelSpeed");
    panel._wheelRotate = turn;
    kit.Picture(wheelRoot, "Arrow", "icon_arrow", {0.5f, 1}, {0, 50}, {130, 130});
    RectTransform* tip = kit.Rect(wheelRoot, "ArrowTip", {0.5f, 0.5f}, {0, 200}, {10, 10});
    auto* sensor = tip->gameObject().AddComponent<CircleCollider2D>();
    sensor->SetRadius(8);
    sensor->SetIsTrigger(true);
    panel._arrowWheelBonus = tip->gameObject().AddComponent<ArrowWheelBonus>();

    ClaimButtons(card, kit, panel);
}

}  // namespace rd::SceneBuilders::ui
