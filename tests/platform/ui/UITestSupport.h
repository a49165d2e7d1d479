/*
 * Builds small interface trees for tests: a canvas sized to a given screen, rects placed under a
 * parent, and images or texts on those rects. A tree grows from the top down, since a rect needs
 * its parent's transform and a graphic needs the rect it is added to. Returned pointers let a test
 * adjust or inspect what it built.
 */
#pragma once
// Small builders for interface trees in tests.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "support/EngineFixture.h"

namespace rd::test {

class UIFixture : public EngineFixture {
protected:
    /// A canvas for a screen of w × h pixels.
    Canvas* MakeCanvas(float w = 1080, float h = 1920) {
        // The size goes to the shared UIModule, not to this canvas, so a second call with another
        // size replaces the first.
        UIModule::I().SetScreenSize({w, h});
        GameObject* go = GameObject::Create<RectTransform>("Canvas");
        return go->AddComponent<Canvas>();
    }
    static RectTransform* MakeRect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                                   Vector2 size) {
        GameObject* go = GameObject::Create<RectTransform>(name, &parent);
        // The cast holds because Create<RectTransform> gave the object that kind of transform.
        auto* rt = static_cast<RectTransform*>(&go->transform());
        rt->Place(anchor, pos, size);
        return rt;
    }
    static Image* AddImage(RectTransform* rt, SpritePtr sprite = nullptr, Color color = Color::White()) {
        Image* img = rt->gameObject().AddComponent<Image>();
        img->sprite = std::move(sprite);
        img->SetColor(color);
        return img;
    }
    static Text* AddText(RectTransform* rt, const std::string& text, float size,
                         Color color = Color::White()) {
        Text* t = rt->gameObject().AddComponent<Text>();
        t->SetText(text);
        t->fontSize = size;
        t->SetColor(color);
        return t;
    }
};

}  // namespace rd::test
