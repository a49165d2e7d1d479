#include <algorithm>
#include <cmath>

#include "meta/ButtonDayCount.h"
#include "meta/ButtonRewardSpin.h"
#include "meta/PanelSpin.h"
#include "meta/SpinWheel.h"
#include "meta/UIItemSpinReward.h"
#include "meta/UIProgress.h"
#include "meta/UIReceiveSkin.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprites.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "ui/SpinningUI.h"
#include "ui/UIShakeButton.h"
#include "util/UtilGame.h"

namespace rd::SceneBuilders::ui {
namespace {

using uikit::ButtonParts;
using uikit::Kit;

/// The wheel: one slice per slot on a disc that turns; slot i sits under the pointer at disc
/// angle 180 - anglePerItem i, so its label is drawn at anglePerItem i - 90 degrees.
SpinWheel* Wheel(RectTransform* card, const Kit& kit, PanelSpin& panel, const SpinData& spin) {
    RectTransform* root = kit.Rect(card, "SpinWheel", {0.5f, 1}, {0, -170}, {760, 760});
    auto* wheel = root->gameObject().AddComponent<SpinWheel>();
    kit.Picture(root, "Shadow", "circle_soft", {0.5f, 0.5f}, {0, -20}, {820, 820}, Color(0, 0, 0, 0.35f));
    kit.Picture(root, "Rim", "circle", {0.5f, 0.5f}, {0, 0}, {760, 760}, kit.Col("Ink"));
    kit.Picture(root, "RimGold", "circle", {0.5f, 0.5f}, {0, 0}, {734, 734}, kit.Col("WheelRim"));
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * Mathf::PI / 6;
        kit.Picture(root, "Stud" + std::to_string(i), "circle", {0.5f, 0.5f},
                    {std::cos(a) * 345, std::sin(a) * 345}, {26, 26}, Color::White());
    }
    RectTransform* disc = kit.Rect(root, "Content", {0.5f, 0.5f}, {0, 0}, {660, 660});
    wheel->content = disc;
    wheel->anglePerItem = spin.anglePerItem;
    wheel->spinTime = spin.spinTime;
    wheel->animationCurve = AnimationCurve(spin.curve);
    const float step = spin.anglePerItem;
    for (size_t i = 0; i < spin.slots.size(); ++i) {
        const SpinSlotData& data = spin.slots[i];
        float centre = step * float(i) - 90.0f;
        Image* slice = kit.Picture(disc, "Slice" + std::to_string(i), "circle", {0.5f, 0.5f}, {0, 0},
                                   {660, 660}, kit.Col("WheelSlice" + std::to_string(i % 3)));
        slice->type = ImageType::Filled;
        slice->fillMethod = FillMethod::Radial360;
        slice->fillOrigin = 1;
        slice->fillClockwise = false;
        slice->SetFillAmount(step / 360.0f);
        slice->transform().SetLocalEulerAngles({0, 0, centre - step / 2});
        RectTransform* line = kit.Rect(disc, "Divider" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {10, 10});
        line->transform().SetLocalEulerAngles({0, 0, centre - step / 2 - 90});
        kit.Picture(line, "Line", "rounded", {0.5f, 0.5f}, {0, 165}, {10, 330}, Color(1, 1, 1, 0.85f));

        RectTransform* slot = kit.Rect(disc, "Slot" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {10, 10});
        slot->transform().SetLocalEulerAngles({0, 0, centre - 90});
        RectTransform* label = kit.Rect(slot, "Reward", {0.5f, 0.5f}, {0, 215}, {200, 220});
        auto* item = label->gameObject().AddComponent<UIItemSpinReward>();
        // Coins sit above their amount; a skin (set by InitReward) fills the slot alone.
        bool skin = data.type == TypeSpinReward::Skin;
        kit.Picture(label, "Icon", skin ? "icon_gift" : "icon_coin", {0.5f, 0.5f}, {0, 30}, {110, 110});
        Text* amount = kit.Label(label, "Amount", UtilGame::ConvertMoneyToText(data.coins), 58, {0.5f, 0.5f},
                                 {0, -50}, {190, 76});
        amount->gameObject().SetActive(!skin);
        panel._uIItemSpinRewards.push_back(item);
        panel._configs.push_back(data.type);
        panel._coinReceives.push_back(data.coins);
        panel._percentReceives.push_back(data.weight);
    }
    kit.Picture(root, "Hub", "circle", {0.5f, 0.5f}, {0, 0}, {170, 170}, kit.Col("Ink"));
    Image* hub = kit.Picture(root, "HubFace", "button_yellow", {0.5f, 0.5f}, {0, 0}, {150, 150});
    kit.Picture(hub->rectTransform(), "Star", "icon_star", {0.5f, 0.5f}, {0, 4}, {100, 100});
    kit.Picture(root, "Pointer", "icon_arrow", {0.5f, 1}, {0, 70}, {150, 150});
    return wheel;
}

/// The spin-count bar with its milestone gifts.
UIProgress* Milestones(RectTransform* card, const Kit& kit, const SpinData& spin) {
    RectTransform* root = kit.Rect(card, "SpinProgress", {0.5f, 0}, {0, 450}, {800, 150});
    auto* progress = root->gameObject().AddComponent<UIProgress>();
    Image* track = kit.Picture(root, "Track", "pill_dark", {0.5f, 0.5f}, {60, -20}, {640, 44});
    Image* fill = kit.Picture(track->rectTransform(), "Fill", "bar_fill", {0.5f, 0.5f}, {0, 0}, {620, 28},
                              kit.Col("StripFill"));
    fill->type = ImageType::Filled;
    fill->SetFillAmount(0);
    progress->_fill = fill;
    progress->_tmp =
        kit.Label(root, "Count", "0/20", 50, {0, 0.5f}, {-30, -20}, {140, 70}, kit.Col("TextDark"), false);
    for (const SpinMilestoneData& m : spin.milestones) {
        float along = std::min(1.0f, float(m.countSpin) / float(PanelSpin::kSpinsForFullBar));
        float x = 60 - 310 + 620 * along;
        SpinRewardInfo reward{m.reward.idItem, m.reward.type, m.reward.count};
        // A skin milestone gets its picture from the catalogue when it starts.
        ButtonParts b =
            kit.Btn(root, "Milestone" + std::to_string(m.countSpin), "button_orange", {0.5f, 0.5f}, {x, 40},
                    {120, 120}, "", 0, reward.Type == TypeSpinReward::Skin ? "icon_gift" : "icon_coin");
        auto* milestone = b.go->AddComponent<ButtonRewardSpin>();
        milestone->_icon = b.icon;
        milestone->_countSpin = m.countSpin;
        milestone->_reward = reward;
        Image* reached = kit.Picture(b.rt, "Reached", "button_red", {1, 1}, {10, 10}, {56, 56});
        kit.Label(reached->rectTransform(), "Mark", "!", 44, {0.5f, 0.5f}, {0, 2}, {40, 50});
        reached->gameObject().SetActive(false);
        milestone->_reached = &reached->gameObject();
        Image* received = kit.Picture(b.rt, "Received", "icon_check", {0.5f, 0.5f}, {0, 0}, {100, 100});
        received->gameObject().SetActive(false);
        milestone->_received = &received->gameObject();
        auto* shake = b.go->AddComponent<UIShakeButton>();
        shake->_shakingRotation = Vector3(0, 0, kit.Val("ShakeDegrees"));
        shake->SetEnabled(false);
        milestone->_uIShakeButton = shake;
        uikit::OnClick(b, milestone, &ButtonRewardSpin::GetReward_OnClick);
        kit.Label(b.rt, "Need", std::to_string(m.countSpin), 40, {0.5f, 0}, {0, -40}, {100, 50},
                  kit.Col("TextDark"), false);
    }
    return progress;
}

/// "NEW SKIN!" over a turning glow, hidden until a skin is won.
UIReceiveSkin* ReceiveSkin(Transform* parent, const Kit& kit) {
    RectTransform* root = kit.Fill(parent, "ReceiveSkin");
    auto* pop = root->gameObject().AddComponent<UIReceiveSkin>();
    Image* dim = kit.PictureOn(root, "", kit.Col("Dim"));
    dim->raycastTarget = true;
    RectTransform* centre = kit.Rect(root, "Center", {0.5f, 0.5f}, {0, 0}, {600, 600});
    Image* glow =
        kit.Picture(centre, "Glow", "glow", {0.5f, 0.5f}, {0, 0}, {900, 900}, Color(1, 0.95f, 0.6f, 0.6f));
    glow->gameObject().AddComponent<SpinningUI>()->rotateSpeed = kit.Val("GlowSpeed");
    pop->_imgSkin = kit.Picture(centre, "Skin", "skin_Builder", {0.5f, 0.5f}, {0, 0}, {420, 420});
    kit.Label(centre, "Title", "NEW SKIN!", 110, {0.5f, 0.5f}, {0, 320}, {800, 150}, kit.Col("Title"))
        ->outlineWidth = 10;
    pop->_center = centre;
    root->gameObject().SetActive(false);
    return pop;
}

}  // namespace

void LayoutSpin(PanelSpin& panel, const Kit& kit, const GameData& data) {
    Transform* window = Part(panel, "Window");
    RectTransform* card = kit.Window(window, "LUCKY SPIN", {980, 1560}, {0, -30});
    uikit::OnClick(kit.CloseButton(card), &panel, &PanelSpin::Close_Click);
    panel._spin = Wheel(card, kit, panel, data.spin);
    panel._iconCoin = Sprites::Get("icon_coin");
    panel._uIProgress = Milestones(card, kit, data.spin);

    ButtonParts free = kit.Btn(card, "FreeSpin", "button_green", {0.5f, 0}, {-225, 210}, {420, 190}, "SPIN",
                               90, "icon_wheel");
    uikit::Pulse(free.go, kit);
    uikit::OnClick(free, &panel, &PanelSpin::FreeSpin_OnClick);
    ButtonParts video = kit.Btn(card, "WatchAdsSpin", "button_purple", {0.5f, 0}, {225, 210}, {420, 190},
                                "SPIN", 90, "icon_video");
    uikit::OnClick(video, &panel, &PanelSpin::WatchAdsSpin_OnClick);
    auto* perDay = video.go->AddComponent<ButtonDayCount>();
    perDay->_numberPerDay = data.spin.videoSpinsPerDay;
    perDay->_tmpCount = kit.Label(video.rt, "Left", std::to_string(perDay->_numberPerDay) + " left", 44,
                                  {0.5f, 0}, {0, -40}, {300, 60}, kit.Col("TextDark"), false);
    panel._btnDayCount = perDay;
    kit.Label(card, "Hint", "SPIN TO WIN COINS AND SKINS!", 50, {0.5f, 0}, {0, 60}, {880, 70},
              kit.Col("TextDark"), false);
    panel._uIReceiveSkin = ReceiveSkin(window, kit);
}

}  // namespace rd::SceneBuilders::ui
