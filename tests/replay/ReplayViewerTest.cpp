// The replay viewer over the running game: driven by taps and drags like a player, it shows the
// pose the track holds at the moment picked, and a session leaves the game exactly where it was.
#include <gtest/gtest.h>

#include <cmath>

#include "base/TimeScale.h"
#include "meta/MetaFixture.h"
#include "meta/PanelGameWin.h"
#include "meta/UICollectXRandom.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIModule.h"
#include "replay/PanelReplays.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayViewer.h"
#include "replay/ViewTrackRecorder.h"
#include "support/ParamName.h"
#include "ui/PanelHome.h"

namespace rd {
namespace {

/// Ten seconds of a ragdoll dropping straight down from 50 m, one break at 4 s.
ViewTrack Drop() {
    ViewTrack t;
    t.level = 0;
    t.fieldOfView = 50;
    for (int f = 0; f < 500; ++f) {
        // A steady 0.1 m a frame, or 5 m/s at 0.02 s a frame, rather than a real fall: the height
        // at any moment can be worked out by hand, such as 30 m at frame 200.
        const float y = 50.0f - 0.1f * float(f);
        // Each frame is stored as the camera's pose followed by one pose for each bone.
        // ViewTrack::Sample finds a pose by its slot, so this order must be kept.
        t.poses.push_back(ViewPose::Of({0, y + 4, -9}, EulerDegrees({20, 0, 0})));
        for (int b = 0; b < ViewTrack::kBones; ++b)
            t.poses.push_back(ViewPose::Of({0.2f * float(b), y, 0}, EulerDegrees({float(f), 0, 0})));
        // One bit for each broken bone: none before frame 200, which is 4 s in, and the ribs' bit
        // from there to the end.
        t.broken.push_back(f < 200 ? 0 : 1 << int(TypeBone::Ribs));
    }
    // The break happens at frame 200 with an amount of 500; the height there, 30 m, is held as
    // 30000.
    t.breaks = {{200, uint8_t(TypeBone::Ribs), 500, 0, 30000, 0}};
    return t;
}

class ReplayViewerTest : public test::MetaFixture {
protected:
    void TearDown() override {
        // A failed ASSERT leaves a test early with the viewer still open, so it is closed here
        // before the base fixture tears the game down.
        if (ReplayViewer* v = ReplayViewer::Current()) v->Close();
        MetaFixture::TearDown();
    }
    static Vector2 CentreOf(const Transform& t) {
        // The cast is not checked, so the transform passed in must be a RectTransform, as those of
        // UI widgets are.
        return RectTransformUtility::ScreenRect(static_cast<const RectTransform&>(t)).center();
    }
    /// The viewer's widget of that object name.
    static Transform& Widget(ReplayViewer& v, const std::string& name) {
        Transform* found = nullptr;
        // Buttons are found by bare name, inactive ones included, and the last match wins. Other
        // widgets need their path below the canvas, as in "Dock/Timeline".
        for (Button* b : v.GetComponentsInChildren<Button>(true))
            if (b->gameObject().name() == name) found = &b->transform();
        if (!found) found = v.transform().Find("ReplayCanvas/" + name);
        EXPECT_NE(found, nullptr) << name;
        // The viewer's own transform stands in after a miss: the failure is already recorded, and
        // the caller still gets a valid reference.
        return found ? *found : v.transform();
    }
    // Each pointer event is followed by one frame, so a tap takes two frames and a drag with the
    // default five steps takes seven. Playback or game time may move on meanwhile.
    void Pointer(PointerPhase phase, Vector2 at) {
        UIEventSystem::I().HandlePointer(0, phase, at);
        RunFrames(1);
    }
    void Tap(Vector2 at) {
        Pointer(PointerPhase::Began, at);
        Pointer(PointerPhase::Ended, at);
    }
    void Drag(Vector2 from, Vector2 by, int steps = 5) {
        Pointer(PointerPhase::Began, from);
        // The moves are equal shares of `by` and the last one reaches its end, so the release adds
        // no further movement.
        for (int i = 1; i <= steps; ++i) Pointer(PointerPhase::Moved, from + by * (float(i) / float(steps)));
        Pointer(PointerPhase::Ended, from + by);
    }
};

TEST_F(ReplayViewerTest, TapsAndDragsPickSpeedMomentCameraAndXRay) {
    Lobby();
    ReplayViewer* v = ReplayViewer::Open(Drop());
    ASSERT_NE(v, nullptr);
    RunFrames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game holds still under the viewer";

    Tap(CentreOf(Widget(*v, "Speed3")));
    EXPECT_EQ(v->speed(), 1.0f / 16);
    const double before = v->frame();
    RunFrames(60);
    // A second of real time at 1/16 is a sixteenth of a second of the fall: 3.125 steps of 0.02 s.
    EXPECT_NEAR(v->frame() - before, 60 * (1.0 / 60) / 0.02 / 16, 0.02);

    // Scrub: a press a quarter along the timeline, then a drag to three quarters.
    auto& timeline = static_cast<RectTransform&>(Widget(*v, "Dock/Timeline"));
    const Rect bar = RectTransformUtility::ScreenRect(timeline);
    const Vector2 quarter(bar.x + bar.width * 0.25f, bar.center().y);
    Pointer(PointerPhase::Began, quarter);
    // The press alone has already moved the moment, before any release. The last frame is 499, so
    // a quarter along is frame 124.75.
    EXPECT_NEAR(v->frame(), 0.25 * 499, 0.6);
    Pointer(PointerPhase::Moved, quarter + Vector2(bar.width * 0.5f, 0));
    Pointer(PointerPhase::Ended, quarter + Vector2(bar.width * 0.5f, 0));
    // Stops playback so that the next frame shows the picked moment, about 374, without moving on
    // from it.
    v->SetPlaying(false);
    RunFrames(1);
    EXPECT_NEAR(v->frame(), 0.75 * 499, 0.6);
    // The puppet stands where the track says, cracked where it broke.
    Vector3 p;
    Quaternion q;
    // Samples the track at the viewer's own fractional frame, so the comparison does not depend on
    // how exactly the drag landed.
    v->track().Sample(v->frame(), ViewTrack::kFirstBoneSlot + int(TypeBone::Pelvic), p, q);
    Transform* pelvis = v->_parts[size_t(TypeBone::Pelvic)].get();
    ASSERT_NE(pelvis, nullptr);
    EXPECT_NEAR(glm::length(pelvis->position() - p), 0, 1e-3f);
    ASSERT_FALSE(v->_pieces[size_t(TypeBone::Ribs)].empty());
    // Frame 374 lies after the ribs' break at 200, so their pieces are fully cracked; the skull
    // never breaks in this track.
    EXPECT_EQ(v->_pieces[size_t(TypeBone::Ribs)][0]->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(v->_pieces[size_t(TypeBone::Skull)][0]->GetBlendShapeWeight(0), 0.0f);

    // A tap on the break's mark lands just before it.
    Tap({bar.x + bar.width * 200.0f / 499.0f, bar.center().y});
    // The lead is in seconds, and dividing it by 0.02 turns it into track frames.
    EXPECT_NEAR(v->frame(), 200 - ReplayViewer::kMarkLead / 0.02, 2);
    // Playback was stopped above, so the tap on the mark has started it again.
    EXPECT_TRUE(v->playing());

    // The free camera starts where the game's looked from; a drag on the view turns it.
    EXPECT_FALSE(v->freeCamera());
    Tap(CentreOf(Widget(*v, "Camera")));
    ASSERT_TRUE(v->freeCamera());
    const float yaw = v->yaw();
    Drag({300, 1200}, {100, 0});
    // The view turns by 0.3 for each pixel dragged, so 100 pixels across give 30.
    EXPECT_NEAR(v->yaw() - yaw, 100 * 0.3f, 1e-3f);
    const Vector3 target = v->_parts[size_t(TypeBone::Pelvic)]->position();
    // The free camera circles the pelvis: wherever it is turned, it stays distance() away from it.
    EXPECT_NEAR(glm::length(v->_camera->transform().position() - target), v->distance(), 1e-2f);

    // The wheel brings it closer.
    const float distance = v->distance();
    Engine::I()->GetModule<InputModule>();  // the device input the program has
    Input::InjectScroll(0, 2);
    RunFrames(2);
    // Each of the two scroll steps multiplies the distance by 0.88, leaving about 77% of it.
    EXPECT_NEAR(v->distance(), distance * 0.88f * 0.88f, 1e-3f);

    Tap(CentreOf(Widget(*v, "XRay")));
    EXPECT_TRUE(v->xray());
    EXPECT_EQ(v->_camera->cullingMask, 1u << ReplayViewer::kPuppetXRayLayer)
        << "its own bones, never the game's";
    EXPECT_FALSE(v->_camera->cullingMask & (1u << ReplayViewer::kPuppetLayer));
    EXPECT_EQ(v->_camera->clearFlags, CameraClearFlags::SolidColor);

    Tap(CentreOf(Widget(*v, "Close")));
    EXPECT_EQ(ReplayViewer::Current(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ReplayViewerTest, TheBonusMattressSquashesAsFilmedAndTheClipSizeIsChosen) {
    Lobby();
    ViewTrack t = Drop();
    t.level = 4;
    t.bonus = true;
    // One scale for each frame, all at rest except frame 300, so the two seeks below must give
    // different results.
    t.mattress.assign(size_t(t.frames()), ViewScale{});
    t.mattress[300] = ViewScale::Of({1.1f, 0.6f, 1.1f});
    ReplayViewer* v = ReplayViewer::Open(t);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->_mattress.get(), nullptr) << "the stage has the level's mattress";
    // Paused, so that the frame run after a seek shows that moment and not a later one.
    v->SetPlaying(false);
    v->Seek(300);
    RunFrames(1);
    EXPECT_NEAR(glm::length(v->_mattress->localScale() - Vector3(1.1f, 0.6f, 1.1f)), 0, 1e-3f);
    v->Seek(100);
    RunFrames(1);
    EXPECT_NEAR(glm::length(v->_mattress->localScale() - Vector3(1.0f)), 0, 1e-3f);

    // HD beside the clip button picks 1080×1920 and back.
    EXPECT_FALSE(v->hd());
    Tap(CentreOf(Widget(*v, "HD")));
    EXPECT_TRUE(v->hd());
    EXPECT_EQ(v->_hdFace->sprite, Sprites::Get("button_yellow"));
    Tap(CentreOf(Widget(*v, "HD")));
    EXPECT_FALSE(v->hd());
    EXPECT_EQ(v->_hdFace->sprite, Sprites::Get("button_purple"));
}

TEST_F(ReplayViewerTest, TheHomeScreensListShowsKeepsAndOpensTheReplays) {
    Lobby();
    ViewTrack first = Drop(), second = Drop();
    second.level = 6;
    // A second and higher break, so this row must count two and pick 1500, not the first amount of
    // 500.
    second.breaks.push_back({300, uint8_t(TypeBone::Skull), 1500, 0, 20000, 0});
    ReplayFile plain;
    plain.physicsVersion = kPhysicsVersion;
    plain.level = 2;
    plain.endFrame = 10;
    // Ten input frames to agree with endFrame, since the decoder refuses a file whose input runs
    // past its frame count.
    plain.input.resize(10);
    plain.breaks = {{5, 250}};
    // The replay bytes are the same in all three writes; only the level and the track differ. What
    // the rows show about breaks must then come from the track, because the replay itself holds a
    // single break of 250.
    ReplayStore::Write(first.level, EncodeReplay(plain), EncodeViewTrack(first));
    ReplayStore::Write(plain.level, EncodeReplay(plain));  // recorded before tracks existed
    ReplayStore::Write(second.level, EncodeReplay(plain), EncodeViewTrack(second));

    ASSERT_TRUE(Press(Panel<PanelHome>(), "Replays"));
    RunFor(0.6f);
    PanelReplays& list = Panel<PanelReplays>();
    ASSERT_TRUE(Shown<PanelReplays>());
    ASSERT_EQ(list.entries().size(), 3u);
    // Newest first: level, breaks and the best amount; without its track a replay is listed only.
    EXPECT_EQ(TextOf(list._rows[0]._tmpLevel), "LEVEL 7");
    EXPECT_EQ(TextOf(list._rows[0]._tmpBreaks), "2 BREAKS · BEST 1.5K");
    EXPECT_EQ(TextOf(list._rows[1]._tmpLevel), "LEVEL 3");
    // There is nothing for the viewer to show without a track, so this row's button is off.
    EXPECT_FALSE(list._rows[1]._btnWatch->IsInteractable());
    EXPECT_EQ(TextOf(list._rows[2]._tmpBreaks), "1 BREAK · BEST 500");
    // Three replays fill rows 0 to 2, and the spare row is hidden.
    EXPECT_FALSE(list._rows[3].go->activeSelf());

    ASSERT_TRUE(Press(list._rows[2].go->transform(), "Keep"));
    EXPECT_TRUE(list.entries()[2].kept);
    // Keeping renames the files, so the path is read again from the list. The track must have
    // moved along with its replay.
    EXPECT_TRUE(Storage::Exists(ReplayStore::TrackPathOf(list.entries()[2].path)));
    ASSERT_TRUE(Press(list._rows[2].go->transform(), "Keep"));
    EXPECT_FALSE(list.entries()[2].kept) << "the star toggles";

    ASSERT_TRUE(Press(list._rows[0].go->transform(), "Watch"));
    ReplayViewer* v = ReplayViewer::Current();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->track().level, 6);
    EXPECT_EQ(v->replayPath(), list.entries()[0].path);
    v->Close();
    RunFrames(1);
    EXPECT_TRUE(Shown<PanelReplays>()) << "back on the list";
}

// One run of the win screen, with the viewer opened at a given time or not at all; every run must
// meet the same timing at the end.
struct Session {
    const char* name;
    float openAfter;  ///< game seconds after the win; < 0: no viewer
};

class WinScreenUnderTheViewer : public ReplayViewerTest, public ::testing::WithParamInterface<Session> {};

TEST_P(WinScreenUnderTheViewer, GoesOnAtTheSameGameTimeAndWithTheSameObjects) {
    Lobby();
    // The recorder is started before the game so that the viewer has a track to open after the
    // win.
    Engine::I()->GetModule<ViewTrackRecorder>().Start();
    GameMaster::I()->StartGame();
    RunFor(1.0f);
    GamePlayController* game = GamePlayController::I();
    for (PlayerBone* b : game->PlayerController()->GetComponentsInChildren<PlayerBone>(true))
        if (b->TypeBone() == TypeBone::Skull)
            game->BreakBone(*b, b->transform().position(), {0, 1, 0}, {0, -10, 0});
    GameMaster::I()->GameWin();
    RunFrames(1);
    PanelGameWin& win = Panel<PanelGameWin>();
    ASSERT_TRUE(Shown<PanelGameWin>());
    RectTransform* marker = win._uICollectXRandom->_objectMove.get();
    double shown = -1;
    // Takes the game time at which the win panel was shown from the trace. The -1 remains if no
    // such event was logged, and the ASSERT below stops the test.
    for (const nlohmann::json& e : Trace())
        if (e["ev"] == "panel_show" && e["panel"] == "PanelGameWin") shown = e["t"];
    ASSERT_GE(shown, 0);

    if (GetParam().openAfter >= 0) {
        RunFor(GetParam().openAfter);
        // As a player opens it: the REPLAY button on the win screen's card.
        Tap(CentreOf(FindButton(win, "Replay")->transform()));
        ReplayViewer* v = ReplayViewer::Current();
        ASSERT_NE(v, nullptr);
        // One second of play at 50 track frames a second gives about 50, so 40 leaves some room.
        EXPECT_GT(v->track().frames(), 40);
        EXPECT_FALSE(Canvas::Of(win.transform())->enabled()) << "the game's screens are hidden";
        // Read once the viewer is open: the tap that opened it ran frames of its own, in which
        // game time could still pass.
        const double at = Time::timeAsDouble();
        const float markerX = marker->anchoredPosition().x;
        // Four seconds of real frames at 60 a second, long enough for any clock still running
        // under the viewer to show.
        RunFrames(240);
        Tap(CentreOf(Widget(*v, "Speed3")));
        Drag({300, 1200}, {-80, 40});
        const Vector2 close = CentreOf(Widget(*v, "Close"));
        // The press and the release are sent apart so that the game can be checked at the last
        // moment under the viewer; the release closes it.
        Pointer(PointerPhase::Began, close);
        EXPECT_EQ(Time::timeAsDouble(), at) << "no game time passes under the viewer";
        EXPECT_EQ(marker->anchoredPosition().x, markerX);
        EXPECT_FALSE(win._btn_NoThanks->activeSelf());
        Pointer(PointerPhase::Ended, close);
        EXPECT_EQ(ReplayViewer::Current(), nullptr);
        EXPECT_TRUE(Canvas::Of(win.transform())->enabled());
        EXPECT_FALSE(TimeScale::held());
    }
    // The delay is game time: it ends in the first frame that reaches it, viewer or not.
    double before = Time::timeAsDouble();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (win._btn_NoThanks->activeSelf()) return true;
            // Keeps the time of the latest frame in which the button was still hidden. Together
            // with the time at which it appears, this brackets the delay within one frame.
            before = Time::timeAsDouble();
            return false;
        },
        5));
    EXPECT_LT(before - shown, PanelGameWin::kNoThanksDelay);
    // The small allowance covers rounding in the summed frame times.
    EXPECT_GE(Time::timeAsDouble() - shown, PanelGameWin::kNoThanksDelay - 1e-4);
}

// Takes stock of the objects, cameras, lights, render settings and visible canvases, opens and
// closes a viewer, and compares. The lists are copied by value, because a reference would change
// along with the game and always compare equal.
TEST_F(ReplayViewerTest, ClosingLeavesTheGameAsItWas) {
    Lobby();
    RunFrames(2);
    const size_t objects = Engine::I()->objectCount();
    const auto cameras = RenderRegistry::Find()->cameras();
    const auto lights = RenderRegistry::Find()->lights();
    const auto skybox = RenderSettings::skybox;
    const Color fog = RenderSettings::fogColor;
    // Only canvases that are enabled and active are noted: the viewer hides the game's screens,
    // and each must be shown again in the same order.
    std::vector<Canvas*> canvases;
    for (Canvas* c : UIModule::I().canvases())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    ASSERT_NE(ReplayViewer::Open(Drop()), nullptr);
    RunFrames(30);
    ExpectLog(LogLevel::Warning, "Replay viewer: one is open already");
    // The refused second open returns null and leaves the first viewer in place, which the Close
    // below relies on.
    EXPECT_EQ(ReplayViewer::Open(Drop()), nullptr) << "one viewer at a time";
    ReplayViewer::Current()->Close();
    // Objects marked for destruction go by the end of this frame; counted earlier, the viewer's
    // own could still be there.
    RunFrames(1);
    EXPECT_EQ(Engine::I()->objectCount(), objects);
    EXPECT_EQ(RenderRegistry::Find()->cameras(), cameras);
    EXPECT_EQ(RenderRegistry::Find()->lights(), lights);
    EXPECT_EQ(RenderSettings::skybox, skybox);
    EXPECT_EQ(RenderSettings::fogColor, fog);
    std::vector<Canvas*> after;
    for (Canvas* c : UIModule::I().canvases())
        if (c->isActiveAndEnabled()) after.push_back(c);
    EXPECT_EQ(after, canvases);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The negative time is the run without a viewer, which sets the timing the other two must match:
// one opens it soon after the panel is shown, the other later.
INSTANTIATE_TEST_SUITE_P(Sessions, WinScreenUnderTheViewer,
                         ::testing::Values(Session{"NoViewer", -1}, Session{"OpenedOnceShown", 0.6f},
                                           Session{"OpenedLate", 1.5f}),
                         [](const auto& info) { return test::ParamName(info.param.name); });

}  // namespace
}  // namespace rd
