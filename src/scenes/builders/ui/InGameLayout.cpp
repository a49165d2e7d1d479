#include "core/GamePlayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Sprites.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "ui/PanelInGame.h"
#include "ui/UIBoneStatus.h"
#include "ui/UILevelBoard.h"
#include "ui/UIProgressBar.h"
#include "util/UtilGame.h"

namespace rd::SceneBuilders::ui {
namespace {

/// The money collected in the level so far, shown while falling and in the bonus run; the text
/// is rebuilt only when the amount changes.
class MoneyCollectLabel : public Behaviour {
public:
    Ref<Text> label;
    int64_t shown = -1;

    void LateUpdate() override {
        GamePlayController* game = GamePlayController::I();
        Text* text = label.get();
        if (!game || !text || game->MoneyCollect() == shown) return;
        shown = game->MoneyCollect();
        text->SetText(UtilGame::ConvertMoneyToText(shown));
    }
};

/// Under the level board: a coin and the running total of the level.
void MoneyCounter(Transform* parent, const uikit::Kit& kit) {
    Image* pill = kit.Picture(parent, "MoneyCollect", "pill_dark", {0.5f, 1}, {0, -185}, {260, 84});
    kit.Picture(pill->rectTransform(), "Coin", "icon_coin", {0, 0.5f}, {-14, 0}, {100, 100});
    Text* amount = kit.Label(pill->rectTransform(), "Amount", "0", 56, {0.5f, 0.5f}, {24, 2}, {190, 70});
    amount->bestFit = true;
    amount->minFontSize = 30;
    pill->gameObject().AddComponent<MoneyCollectLabel>()->label = amount;
}

using uikit::ButtonParts;
using uikit::Kit;

/// The dynamic joystick over the lower part of the screen: the ring shows where the finger is.
GameObject* JoystickArea(Transform* parent, const Kit& kit) {
    RectTransform* area = kit.Fill(parent, "Joystick");
    area->SetAnchors({0, 0}, {1, kit.Val("JoystickAreaTop")});
    Image* catcher = kit.PictureOn(area, "", Color::Clear());
    catcher->raycastTarget = true;
    auto* stick = area->gameObject().AddComponent<Joystick>();
    float ring = kit.Val("JoystickSize");
    Image* bg = kit.Picture(area, "Background", "circle", {0.5f, 0.5f}, {0, 0}, {ring, ring},
                            kit.Col("JoystickRing"));
    kit.Picture(bg->rectTransform(), "Rim", "ring", {0.5f, 0.5f}, {0, 0}, {ring, ring}, Color(1, 1, 1, 0.8f));
    Image* knob = kit.Picture(bg->rectTransform(), "Handle", "circle", {0.5f, 0.5f}, {0, 0},
                              {ring * 0.42f, ring * 0.42f}, Color(1, 1, 1, 0.9f));
    stick->background = bg->rectTransform();
    stick->handle = knob->rectTransform();
    stick->mode = JoystickMode::Dynamic;
    stick->hideWhenIdle = true;
    return &area->gameObject();
}

UIBoneStatus* Skeleton(Transform* parent, const Kit& kit) {
    Image* card = kit.Picture(parent, "BoneStatus", "panel_dark", {0, 0.5f}, {30, -180}, {230, 430});
    auto* status = card->gameObject().AddComponent<UIBoneStatus>();
    RectTransform* rt = card->rectTransform();
    Vector2 size{190, 380};
    kit.Picture(rt, "Skeleton", "skeleton_full", {0.5f, 0.5f}, {0, 0}, size, kit.Col("BoneIdle"));
    struct PartDef {
        Ref<GameObject>* field;
        const char* name;
        const char* sprite;
    };
    const PartDef parts[] = {{&status->_skullBreak, "SkullBreak", "skeleton_skull"},
                             {&status->_pevisBreak, "PevisBreak", "skeleton_pelvis"},
                             {&status->_handBreak, "HandBreak", "skeleton_arms"},
                             {&status->_hipBreak, "HipBreak", "skeleton_ribs"},
                             {&status->_legBreak, "LegBreak", "skeleton_legs"}};
    for (const PartDef& p : parts) {
        Image* lit = kit.Picture(rt, p.name, p.sprite, {0.5f, 0.5f}, {0, 0}, size, kit.Col("BoneLit"));
        lit->gameObject().SetActive(false);
        *p.field = &lit->gameObject();
    }
    return status;
}

/// The height meter: fill from the top as the character falls, the marker with the metres left.
UIProgressBar* Meter(Transform* parent, const Kit& kit) {
    float height = kit.Val("MeterHeight");
    RectTransform* root = kit.Rect(parent, "ProgressBar", {1, 0.5f}, {-60, 150}, {64, height});
    auto* bar = root->gameObject().AddComponent<UIProgressBar>();
    kit.PictureOn(root, "pill_dark");
    Image* fill =
        kit.Picture(root, "Fill", "bar_fill", {0.5f, 0.5f}, {0, 0}, {40, height - 24}, kit.Col("MeterFill"));
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Vertical;
    fill->fillOrigin = 1;
    fill->SetFillAmount(0);
    bar->_fill = fill;
    bar->_warningColor = kit.Col("MeterWarning");
    kit.Picture(root, "Start", "icon_home", {0.5f, 1}, {0, 70}, {90, 90});
    kit.Picture(root, "Finish", "icon_flag", {0.5f, 0}, {10, -90}, {110, 110});
    float half = height * 0.5f - 20;
    RectTransform* arrow = kit.Rect(root, "Arrow", {0.5f, 0.5f}, {-70, half}, {120, 120});
    bar->_arrow = arrow;
    bar->_arrowRange = {half, -half};
    bar->_imgChar = kit.PictureOn(arrow, "icon_character");
    bar->_breakChar = Sprites::Get("icon_character_broken");
    // Over the marker, inside the meter's column at the screen edge: clear of the body in the
    // middle of the screen and of the x-ray inset at every screen size.
    Image* tag = kit.Picture(arrow, "Distance", "pill_dark", {0.5f, 1}, {-40, 80}, {150, 70});
    Text* metres = kit.Label(tag->rectTransform(), "Km", "300m", 44, {0.5f, 0.5f}, {0, 2}, {136, 60});
    metres->bestFit = true;
    metres->minFontSize = 26;
    bar->_tmp = metres;
    return bar;
}

/// The frame in which the x-ray camera shows the break; the camera fills `Screen` with its target.
GameObject* XRay(Transform* parent, const Kit& kit) {
    RectTransform* frame = kit.Rect(parent, "XRay", {0, 1}, {40, -230}, {340, 460});
    kit.Picture(frame, "Shadow", "shadow", {0.5f, 0.5f}, {0, -10}, {400, 520});
    kit.Picture(frame, "Back", "rounded", {0.5f, 0.5f}, {0, 0}, {340, 460}, kit.Col("Ink"));
    // The level tinted x-ray blue under the skeleton.
    RectTransform* surface = kit.Rect(frame, "Surface", {0.5f, 0.5f}, {0, 0}, {310, 430});
    auto* level = surface->gameObject().AddComponent<RawImage>();
    level->SetColor(kit.Col("XRaySurface"));
    level->raycastTarget = false;
    RectTransform* screen = kit.Rect(frame, "Screen", {0.5f, 0.5f}, {0, 0}, {310, 430});
    auto* raw = screen->gameObject().AddComponent<RawImage>();
    raw->uiTexture = Sprites::Get("xray_screen")->texture;
    raw->raycastTarget = false;
    kit.Picture(frame, "Frame", "frame", {0.5f, 0.5f}, {0, 0}, {340, 460}, kit.Col("XRayFrame"));
    Image* tag = kit.Picture(frame, "Tag", "button_red", {0.5f, 1}, {0, 40}, {220, 80});
    kit.Label(tag->rectTransform(), "Label", "X-RAY", 48, {0.5f, 0.5f}, {0, 4}, {200, 64});
    frame->gameObject().SetActive(false);
    return &frame->gameObject();
}

}  // namespace

void LayoutInGame(PanelInGame& panel, const Kit& kit) {
    Transform* root = &panel.transform();
    // First, so every other widget lies above it and gets its taps.
    panel._joystick = JoystickArea(root, kit);
    Transform* top = Part(panel, "Top");
    ButtonParts restart =
        kit.Btn(top, "Restart", "button_blue", {0, 1}, {40, -50}, {140, 140}, "", 0, "icon_restart");
    uikit::OnClick(restart, &panel, &PanelInGame::Reload_OnClick);
    Image* level = kit.Picture(top, "LevelBoard", "pill_dark", {0.5f, 1}, {0, -70}, {340, 100});
    level->gameObject().AddComponent<UILevelBoard>()->_tmp =
        kit.Label(level->rectTransform(), "Level", "LEVEL 1", 60, {0.5f, 0.5f}, {0, 2}, {300, 80});

    GameObject* bones = &Skeleton(root, kit)->gameObject();
    panel._uiBoneStatus = bones->GetComponent<UIBoneStatus>();
    panel._uIProgressBar = Meter(root, kit);
    panel._uiXRay = XRay(root, kit);

    // Right of the x-ray frame and left of the meter, under the top bar, at every screen height:
    // anchored to the top like the frame.
    panel._tmpStatusBreak =
        kit.Label(root, "StatusBreak", "", 110, {0.5f, 1}, {110, -280}, {500, 150}, kit.Col("Praise"));
    panel._tmpStatusBreak->bestFit = true;
    panel._tmpStatusBreak->minFontSize = 48;
    panel._tmpStatusBreak->wordWrap = false;
    panel._tmpStatusBreak->outlineWidth = 10;
    panel._tmpStatusBreak->gameObject().SetActive(false);

    MoneyCounter(top, kit);

    Text* hint = kit.Label(root, "BonusHint", "DRAG TO STEER", 64, {0.5f, 0}, {0, 260}, {800, 100});
    hint->gameObject().SetActive(false);
    panel._activeInBonusLevels = {&hint->gameObject()};
    panel._deactiveInBonusLevels = {bones, &panel._uIProgressBar->gameObject()};
}

}  // namespace rd::SceneBuilders::ui
