#include "scenes/builders/ui/UIKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Sprites.h"
#include "ui/UIScaleButton.h"

namespace rd::uikit {

RectTransform* Kit::Rect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                         Vector2 size) const {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = go->rectTransform<RectTransform>();
    rt->Place(anchor, pos, size);
    return rt;
}

RectTransform* Kit::Fill(Transform* parent, const std::string& name, float l, float b, float r,
                         float t) const {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = go->rectTransform<RectTransform>();
    rt->Stretch(l, b, r, t);
    return rt;
}

Image* Kit::PictureOn(RectTransform* rt, const std::string& sprite, Color color) const {
    Image* img = rt->gameObject().AddComponent<Image>();
    img->sprite = sprite.empty() ? nullptr : Sprites::Get(sprite);
    if (img->sprite && img->sprite->border != Vector4(0)) img->type = ImageType::Sliced;
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
}

Image* Kit::Picture(Transform* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                    Vector2 pos, Vector2 size, Color color) const {
    return PictureOn(Rect(parent, name, anchor, pos, size), sprite, color);
}

Text* Kit::Label(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                 Vector2 anchor, Vector2 pos, Vector2 size, Color color, bool outline) const {
    RectTransform* rt = Rect(parent, name, anchor, pos, size);
    Text* label = rt->gameObject().AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    label->bestFit = true;
    label->minFontSize = fontSize * 0.5f;
    label->wordWrap = false;
    label->raycastTarget = false;
    if (outline) {
        label->outlineColor = Col("Ink");
        label->outlineWidth = std::max(3.0f, fontSize * Val("OutlineRatio"));
        label->shadowColor = Color(0, 0, 0, 0.3f);
        label->shadowOffset = {0, -std::max(3.0f, fontSize * 0.06f)};
    }
    return label;
}

ButtonParts Kit::Btn(Transform* parent, const std::string& name, const std::string& face, Vector2 anchor,
                     Vector2 pos, Vector2 size, const std::string& caption, float fontSize,
                     const std::string& icon) const {
    ButtonParts b;
    b.rt = Rect(parent, name, anchor, pos, size);
    b.go = &b.rt->gameObject();
    b.face = PictureOn(b.rt, face);
    b.face->raycastTarget = true;
    b.button = b.go->AddComponent<Button>();
    b.button->targetGraphic = b.face;
    b.button->pressedScale = Val("ButtonPressedScale");
    // Faces have a lip at the bottom: content sits a little above the centre.
    float lift = size.y * 0.04f;
    float iconSize = std::min(size.y * 0.62f, 150.0f);
    if (!icon.empty()) {
        float x = caption.empty() ? 0 : -size.x * 0.5f + iconSize * 0.5f + size.y * 0.22f;
        b.icon = Picture(b.rt, "Icon", icon, {0.5f, 0.5f}, {x, lift}, {iconSize, iconSize});
    }
    if (!caption.empty()) {
        float left = icon.empty() ? 24 : iconSize + size.y * 0.3f;
        RectTransform* rt = Fill(b.rt, "Label", left, 0, 24, 0);
        rt->SetAnchoredPosition({rt->anchoredPosition().x, lift});
        b.label = rt->gameObject().AddComponent<Text>();
        b.label->SetText(caption);
        b.label->fontSize = fontSize;
        b.label->bestFit = true;
        b.label->minFontSize = fontSize * 0.5f;
        b.label->wordWrap = false;
        b.label->raycastTarget = false;
        b.label->outlineColor = Col("Ink");
        b.label->outlineWidth = std::max(3.0f, fontSize * Val("OutlineRatio"));
    }
    return b;
}

ButtonParts Kit::IconBtn(Transform* parent, const std::string& name, const std::string& face, Vector2 anchor,
                         Vector2 pos, float size, const std::string& icon, const std::string& caption) const {
    ButtonParts b = Btn(parent, name, face, anchor, pos, {size, size}, "", 0, icon);
    if (b.icon) b.icon->rectTransform()->SetSizeDelta({size * 0.78f, size * 0.78f});
    if (!caption.empty())
        b.label = Label(b.rt, "Caption", caption, size * 0.27f, {0.5f, 0}, {0, -size * 0.16f},
                        {size * 1.4f, size * 0.36f});
    return b;
}

RectTransform* Kit::Window(Transform* parent, const std::string& title, Vector2 size, Vector2 pos) const {
    Picture(parent, "CardShadow", "shadow", {0.5f, 0.5f}, {pos.x, pos.y - 16}, {size.x + 70, size.y + 70});
    Image* card = Picture(parent, "Card", "panel", {0.5f, 0.5f}, pos, size);
    card->raycastTarget = true;  // taps on the card never reach what lies below
    RectTransform* rt = card->rectTransform();
    if (!title.empty()) {
        Image* ribbon =
            Picture(rt, "Header", "panel_header", {0.5f, 1}, {0, 60}, {std::min(size.x - 80, 760.0f), 150});
        Label(ribbon->rectTransform(), "Title", title, 84, {0.5f, 0.5f}, {0, 6},
              {std::min(size.x - 140, 700.0f), 120});
    }
    return rt;
}

ButtonParts Kit::CloseButton(RectTransform* card) const {
    return Btn(card, "Close", "button_red", {1, 1}, {40, 40}, {130, 130}, "", 0, "icon_cross");
}

Text* Kit::CoinAmount(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                      Vector2 anchor, Vector2 pos, float width) const {
    RectTransform* row = Rect(parent, name, anchor, pos, {width, fontSize * 1.5f});
    Picture(row, "Coin", "icon_coin", {0, 0.5f}, {0, 0}, {fontSize * 1.4f, fontSize * 1.4f});
    Text* label =
        Label(row, "Amount", text, fontSize, {1, 0.5f}, {0, 0}, {width - fontSize * 1.5f, fontSize * 1.4f});
    label->alignment = TextAnchor::MiddleLeft;
    return label;
}

UIScaleButton* Pulse(GameObject* go, const Kit& kit) {
    auto* pulse = go->AddComponent<UIScaleButton>();
    pulse->_valueScale = Vector3(kit.Val("PulseScale"));
    pulse->_time = kit.Val("PulseTime");
    pulse->_ease = Ease::InOutSine;
    return pulse;
}

}  // namespace rd::uikit
