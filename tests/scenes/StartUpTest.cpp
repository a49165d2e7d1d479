/*
 * Runs the game's start-up through its real scenes and checks what happens in which order. The
 * tests read three sources: the trace of events, the count of game-ready signals, and the live
 * objects such as the loading screen and the fade. Most conditions are sampled while RunUntil
 * steps the frames, because the states in question last only part of the run. One test starts with
 * a level scene that does not exist, and the last looks at the contents of a loaded level.
 */
#include <gtest/gtest.h>

#include "core/GameMaster.h"
#include "level/GameLevel.h"
#include "level/LevelPrimitive.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "scenes/FadeManager.h"
#include "scenes/GameSetup.h"
#include "scenes/LoadingScreenManager.h"
#include "support/GameFixture.h"

namespace rd {
namespace {

using Lines = std::vector<std::string>;

// Adds two readers to the game fixture: a filtered trace whose order can be compared exactly, and
// access to the loading screen.
class StartUpTest : public test::GameFixture {
protected:
    /// The trace without save lines, which come wherever a file is written, and the services'
    /// lines, which come when their worker thread is done.
    Lines Flow() {
        Lines out;
        for (const std::string& e : TraceSummary())
            if (e != "save" && e != "analytics" && e != "ads_init") out.push_back(e);
        return out;
    }
    // Looks the manager up on each call and dereferences it unchecked, so it may be called only
    // once the persistent managers are loaded.
    GameObject* LoadingScreen() { return FindObjectOfType<LoadingScreenManager>()->loadingInterface.get(); }
};

TEST_F(StartUpTest, ColdStartLoadsTheFourScenesThenShowsTheLobby) {
    StartUp();
    RunFrames(2);
    // The whole list is compared, so an extra, missing or swapped event fails the test.
    // Initialization is unloaded only after the other three scenes are in, and the lobby state
    // comes before its panels.
    EXPECT_EQ(Flow(), (Lines{"scene_loaded:Initialization", "scene_loaded:PersistentManagers",
                             "scene_loaded:Gameplay", "scene_loaded:Level_01",
                             "scene_unloaded:Initialization", "state:Lobby", "panel_show:PanelHome",
                             "panel_show:PanelDailyReward", "game_ready", "music"}))
        << "the home music starts when the game is ready";
    EXPECT_EQ(readyCount, 1);
    EXPECT_FALSE(LoadingScreen()->activeSelf());
}

TEST_F(StartUpTest, TheLoadingScreenCoversStartUpOnlyAndTheFadeClearsInHalfASecond) {
    Launch();
    // LoadingScreen() needs its manager to exist, hence the wait for this scene.
    ASSERT_TRUE(
        RunUntil([&] { return SceneManager::GetSceneByName(GameSetup::kPersistentManagers) != nullptr; }));
    EXPECT_TRUE(LoadingScreen()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return readyCount == 1; }));
    Image* fade = FindObjectOfType<FadeManager>()->_imageComponent.get();
    // The fade is sampled at 0.25 s, when some black must be left, and again at 0.55 s, when it
    // must be gone.
    RunFor(0.25f);
    EXPECT_GT(fade->color().a, 0.0f);
    RunFor(0.3f);
    EXPECT_NEAR(fade->color().a, 0.0f, 1e-5f);

    GameMaster::I()->ReloadGame(0);
    // Both flags gather over the whole reload, as a check after it would miss a loading screen
    // shown for a few frames.
    bool everShown = false;
    bool black = false;
    ASSERT_TRUE(RunUntil([&] {
        everShown |= LoadingScreen()->activeSelf();
        black |= fade->color().a > 0.99f;
        // The first ready signal came from the launch, so the reload is finished at the second.
        return readyCount == 2;
    }));
    EXPECT_FALSE(everShown) << "a reload hides behind the fade";
    EXPECT_TRUE(black);
}

TEST_F(StartUpTest, GameReadyComesOneEndOfFrameAfterTheLoadingScreenGoes) {
    Launch();
    bool hiddenWhenReady = false;
    // -1 stands for not seen yet, so each frame number is recorded once, at the first match.
    int frameHidden = -1, frameReady = -1;
    ASSERT_TRUE(RunUntil([&] {
        // Testing for the Gameplay scene first keeps LoadingScreen() from being called before its
        // manager exists.
        if (frameHidden < 0 && SceneManager::GetSceneByName(GameSetup::kGameplay) &&
            !LoadingScreen()->activeSelf())
            frameHidden = Time::frameCount();
        if (frameReady < 0 && readyCount == 1) {
            frameReady = Time::frameCount();
            hiddenWhenReady = !LoadingScreen()->activeSelf();
        }
        return readyCount == 1;
    }));
    EXPECT_TRUE(hiddenWhenReady);
    EXPECT_EQ(frameHidden, frameReady) << "the same frame, at its end";
}

TEST_F(StartUpTest, AnUnregisteredLevelSceneIsNamedAndTheLoadingScreenStays) {
    ExpectLog(LogLevel::Error, "Scene 'Level_Nowhere' couldn't be loaded");
    GameData data = DefaultData();
    // Changed in the loaded data and not in a file, so the name reaches start-up without passing
    // the checks on the data folder.
    data.levelGroups[0].levels[0].scene = "Level_Nowhere";
    Launch(data);
    // The game must still not be ready after 3 seconds; the checks below then look at the state it
    // is stuck in.
    EXPECT_FALSE(RunUntilReady(3.0f));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Level_Nowhere"));
    EXPECT_TRUE(LoadingScreen()->activeSelf());
}

TEST_F(StartUpTest, ALevelSceneHoldsItsSpawnPointGroundAndFinish) {
    StartUp();
    GameLevel* level = FindObjectOfType<GameLevel>();
    ASSERT_NE(level, nullptr);
    float spawn = level->SpawnPoint()->position().y;
    EXPECT_GE(spawn, 60.0f);
    EXPECT_LE(spawn, 80.0f);
    bool ground = false, finish = false;
    for (LevelPrimitive* p : level->GetComponentsInChildren<LevelPrimitive>(true)) {
        Vector3 pos = p->transform().position();
        // Position is the piece's centre, so half the height is added to get its top: a ground 2
        // high centred at -1 has its top at 0. Each match overwrites the flag, so the last piece
        // with the tag decides.
        if (p->CompareTag(Tag::EndGround)) ground = std::abs(pos.y + p->size.y / 2) < 1e-4f;
        if (p->CompareTag(Tag::FinalPlane)) finish = p->isTrigger && pos.y > 0 && pos.y < 1;
    }
    EXPECT_TRUE(ground) << "the ground's top is at height 0";
    EXPECT_TRUE(finish) << "a finish trigger just above the ground";
}

}  // namespace
}  // namespace rd
