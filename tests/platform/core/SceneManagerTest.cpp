/*
 * Checks that scene loads and unloads are queued requests carried out by later frames, and pins
 * down the order in which builders, completion handlers and teardown callbacks then run. The
 * fixture registers builders for scenes A and B, and both the builders and the Recorder components
 * append to one global list that the tests compare with an expected sequence. A typical test makes
 * a request, checks that nothing has happened yet, runs a frame, then reads the operation and the
 * list. Tests interested only in an unload clear the list after loading.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

using Calls = std::vector<std::string>;
// Global so that builders and components can write to it without a pointer to the fixture. The
// order of entries is what the tests check.
Calls g_calls;

// Writes its object's name with each callback, so one list shows the order across several objects,
// such as "A1.OnDisable" before "A1child.OnDisable".
class Recorder : public Behaviour {
public:
    void OnDisable() override { g_calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
};

class SceneManagerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list outlives each test, so entries from an earlier one would otherwise show up
        // here.
        g_calls.clear();
        // Each scene holds two recorded roots, the first with a child.
        for (const char* scene : {"A", "B"}) {
            // Registering only stores the builder. It runs when a load is carried out, which is
            // why "build A" marks that moment in the list.
            SceneManager::Register(scene, [](Scene& s) {
                g_calls.push_back("build " + s.name());
                GameObject* first = GameObject::Create(s.name() + "1");
                first->AddComponent<Recorder>();
                // Passing the parent's transform makes this a child, so a scene has three objects
                // but a rootCount of 2.
                GameObject::Create(s.name() + "1child", &first->transform())->AddComponent<Recorder>();
                GameObject::Create(s.name() + "2")->AddComponent<Recorder>();
            });
        }
    }

    // Requests a scene and runs the single frame that a load needs. Returns null if the request
    // was refused. It relies on no earlier request being held back, since that would hold this one
    // too.
    Scene* Load(const std::string& name) {
        AsyncOperationPtr op = SceneManager::LoadSceneAsync(name);
        RunFrames(1);
        return op ? op->scene : nullptr;
    }
};

TEST_F(SceneManagerTest, LoadCompletesOnALaterFrameThanTheRequest) {
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("A");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    // The builder must not run inside the request itself, and the scene cannot be looked up before
    // it is built.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    ASSERT_NE(op->scene, nullptr);
    EXPECT_EQ(op->scene, SceneManager::GetSceneByName("A"));
    EXPECT_EQ(op->scene->rootCount(), 2);
}

TEST_F(SceneManagerTest, CompletionEventsFollowRequestOrder) {
    AsyncOperationPtr a = SceneManager::LoadSceneAsync("A");
    AsyncOperationPtr b = SceneManager::LoadSceneAsync("B");
    a->completed.AddListener([](AsyncOperation& op) { g_calls.push_back("done " + op.scene->name()); });
    b->completed.AddListener([](AsyncOperation& op) { g_calls.push_back("done " + op.scene->name()); });
    RunFrames(1);
    // The two loads do not overlap: A is built and its handler called before B's builder starts,
    // although both finish in the same frame.
    EXPECT_EQ(g_calls, (Calls{"build A", "done A", "build B", "done B"}));
    EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "A");
    EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "B");
}

TEST_F(SceneManagerTest, RequestMadeByACompletionHandlerWaitsForTheNextFrame) {
    AsyncOperationPtr a = SceneManager::LoadSceneAsync("A");
    AsyncOperationPtr b;
    // The handler runs inside RunFrames and fills b through the reference, so b is null until
    // then. Its request joins the queue during the frame and must not be served in that same
    // frame.
    a->completed.AddListener([&b](AsyncOperation&) { b = SceneManager::LoadSceneAsync("B"); });
    RunFrames(1);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isDone);
    RunFrames(1);
    EXPECT_TRUE(b->isDone);
}

TEST_F(SceneManagerTest, HeldActivationHoldsTheLoadAndTheRequestsAfterIt) {
    AsyncOperationPtr a = SceneManager::LoadSceneAsync("A");
    AsyncOperationPtr b = SceneManager::LoadSceneAsync("B");
    // Set before any frame runs, as the load would otherwise finish in the first one. Progress
    // then stops at 0.9, and b waits behind a although its own activation is allowed.
    a->allowSceneActivation = false;
    RunFrames(3);
    EXPECT_EQ(a->progress, 0.9f);
    EXPECT_FALSE(a->isDone);
    EXPECT_FALSE(b->isDone);
    a->allowSceneActivation = true;
    // One frame after the release is enough for both: a completes and b follows it in the same
    // frame.
    RunFrames(1);
    EXPECT_TRUE(a->isDone);
    EXPECT_TRUE(b->isDone);
}

TEST_F(SceneManagerTest, UnloadDestroysEveryObjectOfTheSceneWithOnDisableThenOnDestroy) {
    Scene* a = Load("A");
    Load("B");
    ASSERT_NE(a, nullptr);
    // Drops the build entries so that the comparison below sees the unload alone.
    g_calls.clear();
    AsyncOperationPtr op = SceneManager::UnloadSceneAsync("A");
    ASSERT_TRUE(op);
    EXPECT_TRUE(g_calls.empty());
    RunFrames(1);
    EXPECT_TRUE(op->isDone);
    // Teardown goes root by root. Within a root, OnDisable reaches the whole hierarchy before the
    // first OnDestroy, parent before child, and A2 is not touched until A1 and its child are done.
    EXPECT_EQ(g_calls, (Calls{"A1.OnDisable", "A1child.OnDisable", "A1.OnDestroy", "A1child.OnDestroy",
                              "A2.OnDisable", "A2.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveTheirSceneUnload) {
    Scene* a = Load("A");
    GameObject* keptChild = &a->roots()[0]->transform().GetChild(0)->gameObject();
    // A Ref reads as false once its object is destroyed, so it can be tested after the unload,
    // when a raw pointer could be dangling.
    Ref<GameObject> kept = &a->roots()[0]->transform().gameObject();
    DontDestroyOnLoad(keptChild);  // keeps the child's root, with the child
    Ref<GameObject> child = keptChild;
    g_calls.clear();
    SceneManager::UnloadSceneAsync("A");
    RunFrames(1);
    // A1 and its child get no callbacks at all, not even OnDisable: moving to the other scene does
    // not switch them off.
    EXPECT_EQ(g_calls, (Calls{"A2.OnDisable", "A2.OnDestroy"}));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(child);
    EXPECT_EQ(kept->scene(), SceneManager::DontDestroyScene());
    EXPECT_EQ(child->scene(), SceneManager::DontDestroyScene());
}

TEST_F(SceneManagerTest, ObjectsMadeWhileTheirSceneUnloadsGoWithIt) {
    // Creates an object from within the unload, after the scene's teardown has begun. Such an
    // object would be left behind if the unload only went through the objects present at its
    // start.
    struct Spawner : Behaviour {
        Ref<GameObject>* made = nullptr;
        void OnDestroy() override { *made = GameObject::Create("spawned in OnDestroy"); }
    };
    Ref<GameObject> made;
    SceneManager::Register(
        "C", [&made](Scene&) { GameObject::Create("spawner")->AddComponent<Spawner>()->made = &made; });
    Scene* c = Load("C");
    // The spawned object names no scene, so the case depends on C being the active one.
    ASSERT_EQ(SceneManager::GetActiveScene(), c);
    SceneManager::UnloadSceneAsync("C");
    RunFrames(1);
    EXPECT_FALSE(made);
    // Counts the objects of the whole engine, so a spawned object that had slipped into another
    // scene would be noticed as well.
    EXPECT_EQ(engine->objectCount(), 0u);
}

TEST_F(SceneManagerTest, UnknownSceneLogsAnErrorAndReturnsNull) {
    // Both errors are declared before they occur, or the fixture would fail the test at tear-down.
    // The fragments cover only the start of each message, and the counts below check the full
    // text.
    ExpectLog(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded");
    ExpectLog(LogLevel::Error, "Scene with build index 99 couldn't be loaded");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(99), nullptr);
    EXPECT_EQ(
        log->Count(LogLevel::Error,
                   "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings."),
        1);
    EXPECT_EQ(log->Count(LogLevel::Error,
                         "Scene with build index 99 couldn't be loaded because it has not been added to the "
                         "build settings."),
              1);
    // Unloading an unknown name also gives null. A warning or undeclared error logged here would
    // fail the tear-down.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneManagerTest, BuilderObjectsLandInTheNewSceneAndTheFirstLoadedSceneBecomesActive) {
    Scene* a = Load("A");
    Scene* b = Load("B");
    // Loading B does not take the active role from A.
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
    EXPECT_EQ(b->roots()[0]->name(), "B1");
    // B was built while A was active, so objects made by a builder go to the scene being built and
    // not to the active one.
    EXPECT_EQ(b->roots()[0]->scene(), b);
}

TEST_F(SceneManagerTest, ObjectsMadeWithNoSceneActiveCanBeFound) {
    auto* r = GameObject::Create("loose")->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
    EXPECT_EQ(r->gameObject().scene(), SceneManager::LooseScene());
    // The loose scene holds objects but is not counted as loaded, and it cannot be made active.
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::LooseScene()));
}

}  // namespace
}  // namespace rd
