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

// Gives each case a name such as "540x960", which must be unique within the suite.
std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The comparisons are strict, so rectangles that only share an edge don't overlap: one ending at x
// = 10 is clear of one starting at x = 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Text(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + ")";
}

// Every test here runs once per screen size. Each calls Play first and Resize after it, then
// measures frame by frame while the game state is Playing, for at most 60 seconds of game time.
class HudLayoutTest : public test::PlayerFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // The camera's projection and the UI layout must work in the same pixels for their rectangles
    // to be comparable, so both sizes are set together.
    void Resize() {
        Screen::SetSize(GetParam().width, GetParam().height);
        UIModule::I().SetScreenSize({float(GetParam().width), float(GetParam().height)});
    }
    PanelInGame* Hud() { return UIManager::I()->GetPanel<PanelInGame>(); }
    // `path` is relative to the in-game panel. A missing widget fails the test but yields an empty
    // rectangle, so the measuring loop can go on.
    Rect Widget(const std::string& path) {
        auto* rt = dynamic_cast<RectTransform*>(Hud()->transform().Find(path));
        EXPECT_NE(rt, nullptr) << path;
        return rt ? RectTransformUtility::ScreenRect(*rt) : Rect{};
    }
    /// The ragdoll's parts projected by the main camera, padded by a limb's thickness.
    bool Body(Rect& out) {
        Camera* camera = Camera::main();
        if (!camera) return false;
        // Starts inside out, so the first part projected sets both corners.
        Vector2 lo(1e9f), hi(-1e9f);
        for (const Ref<Rigidbody>& part : ragdoll->_rigidbodys) {
            Vector3 p = camera->WorldToScreenPoint(part->transform().position());
            // A point at or behind the near plane has no usable screen position, so one such part
            // makes the whole rectangle unavailable for this frame.
            if (p.z <= camera->nearClipPlane) return false;
            // Projects a second point 0.15 world units to the camera's right. Its distance in
            // pixels is the padding, which therefore grows as the body comes nearer.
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
        // A hidden tag can't cover anything. The hierarchy check also catches a parent that is
        // switched off.
        if (!Hud()->transform().Find("ProgressBar/Arrow/Distance")->gameObject().activeInHierarchy())
            continue;
        ++tagFrames;
        Rect tag = Widget("ProgressBar/Arrow/Distance"), body;
        // `body` is filled only when Body succeeds, so that call has to come first. Faults are
        // gathered into one text that stops growing at about 300 characters, so a long overlap
        // gives one readable failure instead of one per frame.
        if (Body(body) && Overlap(tag, body) && faults.size() < 300)
            faults += " body " + Text(body) + " at " + std::to_string(Time::time()) + " s;";
        if (inset && Overlap(tag, Widget("XRay")) && faults.size() < 300)
            faults += " inset " + Text(Widget("XRay")) + ";";
    }
    // Without these two counts, a run in which the tag or the inset never showed would pass with
    // nothing measured.
    EXPECT_GT(tagFrames, 300) << "the fall was seen";
    EXPECT_GT(insetFrames, 0) << "a break opened the inset";
    EXPECT_EQ(faults, "") << "the tag " << Text(Widget("ProgressBar/Arrow/Distance")) << " crossed:";
}

TEST_P(HudLayoutTest, BonusDoorValuesKeepClearOfTheTopBar) {
    // The save has to be in place before Play starts the game; the assertion below confirms that
    // this level is a bonus one.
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
                    // Skips labels behind the camera and those whose centre lies above or below
                    // the screen.
                    if (at.z <= camera->nearClipPlane || at.y < 0 || at.y > Screen::height()) continue;
                    // Font sizes are in the UI's reference units; the scale turns them into screen
                    // pixels.
                    px = label->fontSize * UIModule::I().referenceScale();
                    // A glyph is at most about 0.7 em wide; the outline adds a little each side.
                    float w = 0.7f * px * float(Utf8::Decode(label->text()).size()) + px * 0.2f;
                    // Centred on the projected point. A three-character value at 110 px gets 0.7 *
                    // 110 * 3 + 22 = 253 px of width and 132 px of height, a generous box, so near
                    // misses count too.
                    Rect r{at.x - w * 0.5f, at.y - px * 0.6f, w, px * 1.2f};
                    if (r.x + r.width < 0 || r.x > Screen::width()) continue;
                    ++seen;
                    for (const char* part : bar)
                        if (Overlap(r, Widget(part)) && faults.size() < 300)
                            faults += " " + label->text() + " " + Text(r) + " under " + part + ";";
                }
    }
    // `seen` counts a label again in every frame it is visible, so this asks for enough
    // measurements, not for a hundred doors.
    EXPECT_GT(seen, 100) << "door values were on the screen";
    EXPECT_EQ(faults, "");
}

TEST_P(HudLayoutTest, BonusDoorValuesShrinkAndFadeWithDistanceAndNeverPileUp) {
    WriteSave(R"({"Level":4})");
    Play();
    Resize();
    ASSERT_TRUE(game->IsLevelBonus());
    // The window's projection of world labels, where this run has no window.
    if (!UIModule::I().worldToScreen())
        UIModule::I().SetWorldToScreen([](const Vector3& world, Vector3& screen) {
            Camera* camera = Camera::main();
            if (!camera) return false;
            screen = camera->WorldToScreenPoint(world);
            return screen.z > camera->nearClipPlane;
        });
    // A label drawn clearly in the current frame, with the box its glyphs fill.
    struct Seen {
        WorldText* label;
        Rect rect;
        float depth;
    };
    std::vector<Seen> clear;
    std::string faults;
    // -1 marks that the first frame hasn't been sampled yet; 0 would be a real count.
    int frames = 0, hiddenAtStart = -1;
    float nearestSize = 0;
    while (Time::time() < 60 && GameMaster::I()->TypeStateGame() == TypeStateGame::Playing) {
        RunFrames(1);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        clear.clear();
        int hidden = 0;
        float nearest = 1e9f, size = 0;
        for (Scene* scene : SceneManager::LoadedScenes())
            for (GameObject* root : scene->roots())
                for (WorldText* label : root->GetComponentsInChildren<WorldText>(true)) {
                    Vector3 at = camera->WorldToScreenPoint(label->transform().position() + label->offset);
                    if (at.z <= camera->nearClipPlane) continue;
                    if (!label->isActiveAndEnabled()) {
                        ++hidden;
                        continue;
                    }
                    // Tracks the closest active label before the fade test, so its font size is
                    // noted however transparent it is.
                    if (at.z < nearest) {
                        nearest = at.z;
                        size = label->fontSize;
                    }
                    // Labels less than half opaque may lie behind others; only clearly drawn ones
                    // are compared.
                    if (label->color.a < 0.5f) continue;
                    float px = label->fontSize * UIModule::I().referenceScale();
                    // A tighter box than in the top bar test, without the outline: three
                    // characters at 110 px make 198 by 88 px, so only glyphs that really collide
                    // are reported.
                    float w = 0.6f * px * float(Utf8::Decode(label->text()).size());
                    clear.push_back({label, Rect{at.x - w * 0.5f, at.y - px * 0.4f, w, px * 0.8f}, at.z});
                }
        // Taken once, from the first frame, before the run has brought farther rows near.
        if (hiddenAtStart < 0) {
            hiddenAtStart = hidden;
            nearestSize = size;
        }
        ++frames;
        // Starting j after i compares each pair once and never a label with itself.
        for (size_t i = 0; i < clear.size(); ++i)
            for (size_t j = i + 1; j < clear.size(); ++j)
                if (Overlap(clear[i].rect, clear[j].rect) && faults.size() < 300)
                    faults += " " + clear[i].label->text() + " " + Text(clear[i].rect) + " over " +
                              clear[j].label->text() + " " + Text(clear[j].rect) + " at " +
                              std::to_string(Time::time()) + " s;";
    }
    EXPECT_GT(frames, 100);
    EXPECT_GT(hiddenAtStart, 0) << "the farthest rows wait until they come near";
    // An exact comparison on purpose: the nearest label must have its unshrunk size, not one
    // slightly scaled down.
    EXPECT_EQ(nearestSize, 110.0f) << "the row ahead reads at full size";
    EXPECT_EQ(faults, "") << "door values drawn clearly one over another:";
}

// Four sizes from 9:16 to 9:20, the tallest being 1080 by 2400; with three tests this makes twelve
// cases.
INSTANTIATE_TEST_SUITE_P(Phones, HudLayoutTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{720, 1520},
                                           ScreenSize{1080, 2160}, ScreenSize{1080, 2400}),
                         SizeName);

}  // namespace
}  // namespace rd
