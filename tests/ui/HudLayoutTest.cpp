// Where things land on the screen in play, over the range of phone sizes: the height meter's tag
// keeps clear of the x-ray inset and of the falling body, and the bonus doors' values keep clear
// of the top bar. Rectangles are screen pixels, measured every frame of a real level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameMaster.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/WorldText.h"
#include "player/PlayerFixture.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"
#include "ui/UIProgressBar.h"

namespace rd {
namespace {

struct ScreenSize {
    int width, height;
};

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Text(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + ")";
}

class HudLayoutTest : public test::PlayerFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void Resize() {
        Screen::SetSize(GetParam().width, GetParam().height);
        UIModule::I().SetScreenSize({float(GetParam().width), float(GetParam().height)});
    }
    PanelInGame* Hud() { return UIManager::I()->GetPanel<PanelInGame>(); }
    Rect Widget(const std::string& path) {
        auto* rt = dynamic_cast<RectTransform*>(Hud()->transform().Find(path));
        EXPECT_NE(rt, nullptr) << path;
        return rt ? RectTransformUtility::ScreenRect(*rt) : Rect{};
    }
    /// The ragdoll's parts projected by the main camera, padded by a limb's thickness.
    bool Body(Rect& out) {
        Camera* camera = Camera::main();
        if (!camera) return false;
        Vector2 lo(1e9f), hi(-1e9f);
        for (const Ref<Rigidbody>& part : ragdoll->_rigidbodys) {
            Vector3 p = camera->WorldToScreenPoint(part->transform().position());
            if (p.z <= camera->nearClipPlane) return false;
            Vector3 side = camera->WorldToScreenPoint(part->transform().position() +
                                                      camera->transform().right() * 0.15f);
            float pad = glm::length(Vector2(side) - Vector2(p));
            lo = glm::min(lo, Vector2(p) - pad);
            hi = glm::max(hi, Vector2(p) + pad);
        }
        out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        return true;
    }
};

TEST_P(HudLayoutTest, TheMeterTagKeepsClearOfTheBodyAndOfTheXRayInset) {
    Play();
    Resize();
    Stick({0, 150});
    ASSERT_TRUE(RunUntil([&] { return Falling(); }, 15.0f));
    int tagFrames = 0, insetFrames = 0;
    std::string faults;
    while (Time::time() < 60 && GameMaster::I()->TypeStateGame() == TypeStateGame::Playing) {
        RunFrames(1);
        bool inset = Hud()->_uiXRay->activeSelf();
        insetFrames += inset;
        if (!Hud()->transform().Find("ProgressBar/Arrow/Distance")->gameObject().activeInHierarchy())
            continue;
        ++tagFrames;
        Rect tag = Widget("ProgressBar/Arrow/Distance"), body;
        if (Body(body) && Overlap(tag, body) && faults.size() < 300)
            faults += " body " + Text(body) + " at " + std::to_string(Time::time()) + " s;";
        if (inset && Overlap(tag, Widget("XRay")) && faults.size() < 300)
            faults += " inset " + Text(Widget("XRay")) + ";";
    }
    EXPECT_GT(tagFrames, 300) << "the fall was seen";
    EXPECT_GT(insetFrames, 0) << "a break opened the inset";
    EXPECT_EQ(faults, "") << "the tag " << Text(Widget("ProgressBar/Arrow/Distance")) << " crossed:";
}

TEST_P(HudLayoutTest, BonusDoorValuesKeepClearOfTheTopBar) {
    WriteSave(R"({"Level":4})");
    Play();
    Resize();
    ASSERT_TRUE(game->IsLevelBonus());
    const char* bar[] = {"Top/Restart", "Top/LevelBoard", "Top/MoneyCollect"};
    int seen = 0;
    std::string faults;
    while (Time::time() < 60 && GameMaster::I()->TypeStateGame() == TypeStateGame::Playing) {
        RunFrames(1);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        float px = 0;
        for (Scene* scene : SceneManager::LoadedScenes())
            for (GameObject* root : scene->roots())
                for (WorldText* label : root->GetComponentsInChildren<WorldText>()) {
                    Vector3 at = camera->WorldToScreenPoint(label->transform().position() + label->offset);
                    if (at.z <= camera->nearClipPlane || at.y < 0 || at.y > Screen::height()) continue;
                    px = label->fontSize * UIModule::I().referenceScale();
                    // A glyph is at most about 0.7 em wide; the outline adds a little each side.
                    float w = 0.7f * px * float(Utf8::Decode(label->text()).size()) + px * 0.2f;
                    Rect r{at.x - w * 0.5f, at.y - px * 0.6f, w, px * 1.2f};
                    if (r.x + r.width < 0 || r.x > Screen::width()) continue;
                    ++seen;
                    for (const char* part : bar)
                        if (Overlap(r, Widget(part)) && faults.size() < 300)
                            faults += " " + label->text() + " " + Text(r) + " under " + part + ";";
                }
    }
    EXPECT_GT(seen, 100) << "door values were on the screen";
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Phones, HudLayoutTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{720, 1520},
                                           ScreenSize{1080, 2160}, ScreenSize{1080, 2400}),
                         SizeName);

}  // namespace
}  // namespace rd
