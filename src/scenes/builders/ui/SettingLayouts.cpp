/*
 * Lays out three windows: settings, pause and rating. In settings, Row makes the common part of a
 * line and returns an empty area on its right. Each of the three switches then puts its own toggle
 * component there: one slides a knob, one swaps a sprite, one swaps two objects. Taps on them all
 * go to ToogleBase::ClickMe. The music and sound switches also get an event channel, looked up
 * from Assets. Pause and rating mostly wire buttons to their panels, but the rate button goes to a
 * RateUs component.
 */
#include "base/BoolEventChannelSO.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprites.h"
#include "scenes/builders/SceneBuilders.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "services/PanelRateUs.h"
#include "services/RateUs.h"
#include "ui/PanelPause.h"
#include "ui/PanelSetting.h"
#include "ui/ToogleSoundGameObject.h"
#include "ui/ToogleSoundSide.h"
#include "ui/ToogleSoundSprite.h"

namespace rd::SceneBuilders::ui {
namespace {

using uikit::ButtonParts;
using uikit::Kit;

/// One settings row: icon, name and the switch area on the right; returns the switch area.
RectTransform* Row(RectTransform* card, const Kit& kit, const char* name, const char* icon, float y) {
    // The name serves twice, as the visible label and, with "Row" added, as the object's name:
    // "MUSIC" gives "MUSICRow".
    RectTransform* row = kit.Rect(card, std::string(name) + "Row", {0.5f, 1}, {0, y}, {720, 150});
    kit.PictureOn(row, "rounded", kit.Col("RowBack"));
    kit.Picture(row, "Icon", "button_blue", {0, 0.5f}, {20, 0}, {120, 120});
    // The glyph is drawn over the blue square and centred on it across: 20 + (120 - 96) / 2 = 32.
    kit.Picture(row, "Glyph", icon, {0, 0.5f}, {32, 4}, {96, 96});
    Text* label =
        kit.Label(row, "Name", name, 60, {0, 0.5f}, {170, 0}, {300, 90}, kit.Col("TextDark"), false);
    label->alignment = TextAnchor::MiddleLeft;
    return kit.Rect(row, "Switch", {1, 0.5f}, {-24, 0}, {220, 100});
}

/// A pill switch face (on: green, knob right; off: grey, knob left), the look of every switch here.
RectTransform* SwitchFace(Transform* parent, const Kit& kit, const char* name, bool on) {
    // A face has the size of the switch area, 220 x 100, so one can replace the other without a
    // shift.
    Image* face =
        kit.Picture(parent, name, on ? "switch_on" : "switch_off", {0.5f, 0.5f}, {0, 0}, {220, 100});
    return face->rectTransform();
}

// Makes a rect tappable without drawing anything: the clear Image is the surface that is hit, and
// the Button takes it as its target graphic. The caller still has to subscribe to onClick.
Button* TapArea(RectTransform* rt) {
    Image* hit = rt->gameObject().AddComponent<Image>();
    hit->SetColor(Color::Clear());
    auto* button = rt->gameObject().AddComponent<Button>();
    button->targetGraphic = hit;
    return button;
}

}  // namespace

void LayoutSetting(PanelSetting& panel, const Kit& kit) {
    RectTransform* card = kit.Window(Part(panel, "Window"), "SETTINGS", {860, 1040});
    uikit::OnClick(kit.CloseButton(card), &panel, &PanelSetting::Close_OnClick);
    auto* music = Assets::Get<BoolEventChannelSO>(kMusicChannel);
    auto* sound = Assets::Get<BoolEventChannelSO>(kSoundChannel);

    // Music: the knob slides over the track; drawn like the other two switches.
    RectTransform* area = Row(card, kit, "MUSIC", "icon_music", -150);
    kit.PictureOn(area, "switch_track");
    // The knob is built at the right end. The slide distance of 116 set below is twice 58, so it
    // spans to the mirrored place at -58; change the two numbers together.
    RectTransform* knob = kit.Rect(area, "Knob", {0.5f, 0.5f}, {58, 0}, {100, 100});
    kit.PictureOn(knob, "switch_knob");
    auto* side = area->gameObject().AddComponent<ToogleSoundSide>();
    side->_boolEventChannelSO = music;
    side->_type = TypeToogle::TooggleMusic;
    side->_scrollRect = knob;
    side->_deltaScroll = 116;
    side->_timeScroll = kit.Val("SwitchTime");
    // ClickMe is a member of the base class, so the pointer is cast to ToogleBase to match it.
    TapArea(area)->onClick.Subscribe(static_cast<ToogleBase*>(side), &ToogleBase::ClickMe);

    // Sound: the switch picture swaps.
    area = Row(card, kit, "SOUND", "icon_sound", -330);
    auto* sprite = area->gameObject().AddComponent<ToogleSoundSprite>();
    sprite->_boolEventChannelSO = sound;
    sprite->_type = TypeToogle::ToogleSound;
    sprite->_img = kit.PictureOn(area, "switch_on");
    // The picture itself is the button's graphic and must take the taps, so no clear tap area is
    // added here.
    sprite->_img->raycastTarget = true;
    // The on picture comes first and the off picture second; the vibration faces below keep the
    // same order.
    sprite->_spriteOnOff = {Sprites::Get("switch_on"), Sprites::Get("switch_off")};
    auto* soundButton = area->gameObject().AddComponent<Button>();
    soundButton->targetGraphic = sprite->_img.get();
    soundButton->onClick.Subscribe(static_cast<ToogleBase*>(sprite), &ToogleBase::ClickMe);

    // Vibration: one of two switch faces is shown.
    area = Row(card, kit, "VIBRATION", "icon_vibrate", -510);
    auto* objects = area->gameObject().AddComponent<ToogleSoundGameObject>();
    objects->_type = TypeToogle::ToogleHapic;
    // Both faces are left active and lie at the same place; hiding one of them is left to the
    // component.
    objects->_objectOnOff = {&SwitchFace(area, kit, "On", true)->gameObject(),
                             &SwitchFace(area, kit, "Off", false)->gameObject()};
    TapArea(area)->onClick.Subscribe(static_cast<ToogleBase*>(objects), &ToogleBase::ClickMe);

    ButtonParts rate =
        kit.Btn(card, "RateUs", "button_yellow", {0.5f, 0}, {0, 90}, {560, 170}, "RATE US", 76, "icon_star");
    uikit::OnClick(rate, &panel, &PanelSetting::RateUs_OnClick);
}

void LayoutPause(PanelPause& panel, const Kit& kit) {
    panel.m_unscaledTime = true;  // shown while time is stopped
    RectTransform* card = kit.Window(Part(panel, "Window"), "PAUSED", {820, 760});
    kit.Picture(card, "Icon", "icon_pause", {0.5f, 1}, {0, -130}, {200, 200});
    ButtonParts resume =
        kit.Btn(card, "Resume", "button_green", {0.5f, 0}, {0, 250}, {560, 170}, "RESUME", 80, "icon_play");
    uikit::OnClick(resume, &panel, &PanelPause::Resume_OnClick);
    // Measured from the bottom edge, HOME runs from 70 to 220, which leaves 30 free below RESUME
    // at 250.
    ButtonParts home =
        kit.Btn(card, "Home", "button_blue", {0.5f, 0}, {0, 70}, {560, 150}, "HOME", 70, "icon_home");
    uikit::OnClick(home, &panel, &PanelPause::Home_OnClick);
}

void LayoutRateUs(PanelRateUs& panel, const Kit& kit) {
    RectTransform* card = kit.Window(Part(panel, "Window"), "RATE US", {880, 1020});
    kit.Label(card, "Question", "ENJOYING RAGDROP?", 64, {0.5f, 1}, {0, -140}, {780, 90}, kit.Col("TextDark"),
              false);
    RectTransform* stars = kit.Rect(card, "Stars", {0.5f, 1}, {0, -240}, {780, 170});
    // The stars stand 150 apart around the middle, at x = -300, -150, 0, 150 and 300; numbers 1
    // and 3 are raised by 14, which gives a slight zigzag.
    for (int i = 0; i < 5; ++i) {
        Image* star = kit.Picture(stars, "Star" + std::to_string(i), "icon_star", {0.5f, 0.5f},
                                  {float(i - 2) * 150, i % 2 ? 14.0f : 0.0f}, {150, 150});
        uikit::Pulse(&star->gameObject(), kit);
    }
    RectTransform* content = kit.Rect(card, "RateContent", {0.5f, 1}, {0, -450}, {780, 360});
    // RateUs sits on the content and not on the panel: it gets the two descriptions and the rate
    // button, while LATER stays with the panel.
    auto* rate = content->gameObject().AddComponent<RateUs>();
    Text* normal = kit.Label(content, "DesNormal", "TELL US HOW WE DID!", 54, {0.5f, 1}, {0, -20}, {760, 80},
                             kit.Col("TextDark"), false);
    rate->_desNormal = &normal->gameObject();
    RectTransform* reward = kit.Rect(content, "DesReward", {0.5f, 1}, {0, -20}, {760, 80});
    Text* rewardText = kit.Label(reward, "Text", "RATE US AND GET", 54, {0, 0.5f}, {60, 0}, {460, 80},
                                 kit.Col("TextDark"), false);
    rewardText->alignment = TextAnchor::MiddleLeft;
    kit.CoinAmount(reward, "Reward", "2500", 60, {1, 0.5f}, {-40, 0}, 240);
    // The reward line shares its place with the normal text, so only one of them may be visible at
    // a time; this one starts hidden.
    reward->gameObject().SetActive(false);
    rate->_desReward = &reward->gameObject();
    ButtonParts button =
        kit.Btn(content, "BtnRate", "button_green", {0.5f, 0}, {0, 20}, {560, 180}, "RATE", 90, "icon_star");
    // No click handler is subscribed here; the button is only handed to RateUs.
    rate->btnRate = button.button;
    uikit::Pulse(button.go, kit);
    ButtonParts later =
        kit.Btn(card, "RateLater", "button_gray", {0.5f, 0}, {0, 60}, {360, 120}, "LATER", 60);
    uikit::OnClick(later, &panel, &PanelRateUs::Close_OnCLick);
    panel._btnRateLater = later.go;
}

}  // namespace rd::SceneBuilders::ui
