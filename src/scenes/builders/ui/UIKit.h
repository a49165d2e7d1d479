#pragma once
// Small builders for the game's interface in the look of data/ui.json "Style": rectangles,
// pictures, outlined labels, buttons with pressed states, dialog windows. Positions and sizes
// are canvas reference units (1080 × 1920); `anchor` is also the pivot (RectTransform::Place).
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameData.h"

namespace rd {
class GameObject;
class UIScaleButton;
}  // namespace rd

namespace rd::uikit {

struct ButtonParts {
    GameObject* go = nullptr;
    RectTransform* rt = nullptr;
    Button* button = nullptr;
    Image* face = nullptr;
    Text* label = nullptr;  ///< null without a caption
    Image* icon = nullptr;  ///< null without an icon
};

class Kit {
public:
    explicit Kit(const UiStyleData& style) : m_style(style) {}

    const UiStyleData& style() const { return m_style; }
    Color Col(const std::string& name) const { return m_style.ColorOf(name); }
    float Val(const std::string& name) const { return m_style.ValueOf(name); }

    RectTransform* Rect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                        Vector2 size) const;
    /// Stretched over the parent with the given insets (left, bottom, right, top).
    RectTransform* Fill(Transform* parent, const std::string& name, float l = 0, float b = 0, float r = 0,
                        float t = 0) const;
    /// A picture; nine-slice sprites (borders) are drawn sliced.
    Image* Picture(Transform* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                   Vector2 pos, Vector2 size, Color color = Color::White()) const;
    Image* PictureOn(RectTransform* rt, const std::string& sprite, Color color = Color::White()) const;
    /// A label with the house outline (Ink) unless `outline` is false.
    Text* Label(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                Vector2 anchor, Vector2 pos, Vector2 size, Color color = Color::White(),
                bool outline = true) const;
    /// A button face with an optional icon (left of the caption, or centred without one) and caption.
    ButtonParts Btn(Transform* parent, const std::string& name, const std::string& face, Vector2 anchor,
                    Vector2 pos, Vector2 size, const std::string& caption, float fontSize,
                    const std::string& icon = "") const;
    /// A square button with a big icon and a caption under it.
    ButtonParts IconBtn(Transform* parent, const std::string& name, const std::string& face, Vector2 anchor,
                        Vector2 pos, float size, const std::string& icon, const std::string& caption) const;
    /// A dialog card with a header ribbon; returns the card (children lay out inside it).
    RectTransform* Window(Transform* parent, const std::string& title, Vector2 size,
                          Vector2 pos = {0, 0}) const;
    /// The round close button at the card's top-right corner.
    ButtonParts CloseButton(RectTransform* card) const;
    /// A coin icon followed by an amount label; returns the label.
    Text* CoinAmount(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                     Vector2 anchor, Vector2 pos, float width) const;

private:
    const UiStyleData& m_style;
};

/// The house pulse (UIScaleButton) on an object that should draw the eye.
UIScaleButton* Pulse(GameObject* go, const Kit& kit);

template <class T>
void OnClick(const ButtonParts& b, T* target, void (T::*method)()) {
    if (b.button && target) b.button->onClick.Subscribe(target, method);
}

}  // namespace rd::uikit
