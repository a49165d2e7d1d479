/*
 * Components write the callbacks they get into one global list, and the tests compare it with the
 * exact order expected. Objects are built, switched on and off, moved or destroyed between frames
 * or from inside callbacks, and RunFrames() lets the engine do its per-frame work. Awake and
 * OnEnable run as soon as a component becomes active, while Start waits for the next frame and
 * destruction for the end of one. Later tests cover dying subtrees, the order of phases in a
 * frame, the update list and exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

using Calls = std::vector<std::string>;
// Global, so that calls of different objects fall into one order and can still be read after the
// objects are destroyed.
Calls g_calls;

// Entries begin with the id at the time of the call, so a callback that runs before the id is set
// leaves a bare ".Awake".
class Recorder : public Behaviour {
public:
    std::string id;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

/// Records every per-frame phase it takes part in.
class PhaseRecorder : public Behaviour {
public:
    void FixedUpdate() override { g_calls.push_back("FixedUpdate"); }
    void Update() override { g_calls.push_back("Update"); }
    void LateUpdate() override { g_calls.push_back("LateUpdate"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }
    void Delayed() { g_calls.push_back("Invoke"); }
};

// Overrides no callback, so it has nothing to do in a frame.
class Idle : public Behaviour {};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list outlives each test, so entries of an earlier one are dropped here.
        g_calls.clear();
    }
    // The id is set only after AddComponent() has returned. On an active object outside a build
    // scope, Awake and OnEnable have already run without it; on an inactive object or inside a
    // build scope they come later and carry it.
    Recorder* Make(const std::string& id, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(id, parent);
        auto* r = go->AddComponent<Recorder>();
        r->id = id;
        return r;
    }
};

TEST_F(LifecycleTest, ComponentOnActiveObjectRunsAwakeEnableStartThenUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->id = "a";
    RunFrames(2);
    // Awake and OnEnable ran inside AddComponent, before the id was set.
    EXPECT_EQ(g_calls, (Calls{".Awake", ".OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsAwakenedWhenTheObjectIsFirstActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>()->id = "a";
    RunFrames(3);
    EXPECT_TRUE(g_calls.empty());

    go->SetActive(true);
    RunFrames(1);
    go->SetActive(false);
    go->SetActive(true);
    RunFrames(1);
    // Awake and Start once; OnEnable/OnDisable with every change.
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable",
                              "a.Update"}));
}

TEST_F(LifecycleTest, ComponentUnderAnInactiveParentWaitsForTheParent) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child itself is never switched off; the inactive parent alone holds its Awake back.
    Make("c", &parent->transform());
    RunFrames(1);
    EXPECT_TRUE(g_calls.empty());
    // Waking happens inside SetActive(), so no frame is needed before the check.
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"c.Awake", "c.OnEnable"}));
}

class EnableHook : public Behaviour {
public:
    // Tests set the hook while the object is still inactive, so the first OnEnable already finds
    // it. An empty hook is skipped.
    std::function<void()> onEnable;
    void OnEnable() override {
        if (onEnable) onEnable();
    }
};

TEST_F(LifecycleTest, ActivationStartedInsideAnotherWalksBothSubtreesWhole) {
    // p: a (a1, a2), b (b1), c. Enabling a activates the separate tree q (q1 (q11), q2), and
    // enabling b moves c away, so the outer walk must go on past both with its own children.
    GameObject* p = GameObject::Create("p");
    p->SetActive(false);
    GameObject* q = GameObject::Create("q");
    q->SetActive(false);
    Recorder* a = Make("a", &p->transform());
    Make("a1", &a->transform());
    Make("a2", &a->transform());
    Recorder* b = Make("b", &p->transform());
    Make("b1", &b->transform());
    Recorder* c = Make("c", &p->transform());
    Recorder* q1 = Make("q1", &q->transform());
    Make("q11", &q1->transform());
    Make("q2", &q->transform());
    GameObject* away = GameObject::Create("away");
    // Inactive, so c must stay asleep after its move here; that is why c is missing from the
    // expected calls.
    away->SetActive(false);
    // Added after the Recorder, so a's own entries come before those of q. The activation of q
    // runs to its end inside this callback, before the outer walk reaches a1.
    a->gameObject().AddComponent<EnableHook>()->onEnable = [q] { q->SetActive(true); };
    b->gameObject().AddComponent<EnableHook>()->onEnable = [c, away] {
        c->transform().SetParent(&away->transform());
    };
    p->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "q1.Awake", "q1.OnEnable", "q11.Awake", "q11.OnEnable",
                              "q2.Awake", "q2.OnEnable", "a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable",
                              "b.Awake", "b.OnEnable", "b1.Awake", "b1.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateEvenWhenReEnabledFirst) {
    Recorder* r = Make("a");
    r->SetEnabled(false);
    // Switching off and on before the first frame gives OnDisable and OnEnable at once but leaves
    // Start pending, to run a single time. The second switch further down is followed by Update
    // alone.
    r->SetEnabled(true);
    RunFrames(1);
    r->SetEnabled(false);
    RunFrames(1);
    r->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(g_calls, (Calls{".Awake", ".OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                              "a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentsMadeInABuildScopeAreAwakenedAfterTheBuilderSetsTheirFields) {
    engine->BeginBuild();
    Recorder* parent = Make("parent");
    engine->BeginBuild();  // nested scopes wake nothing until the outermost one ends
    Make("child", &parent->transform());
    engine->EndBuild();
    EXPECT_TRUE(g_calls.empty());
    engine->EndBuild();
    // A parent wakes before its child, and Awake and OnEnable of one object come as a pair before
    // the next object's Awake.
    EXPECT_EQ(g_calls, (Calls{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, PrefabBuilderFieldsAreSetBeforeAwake) {
    // Make() sets the id after AddComponent(), and still "built.Awake" is expected: Instantiate()
    // holds the waking back until the builder has returned, then does it without waiting for a
    // frame.
    Prefab prefab{"Thing", [this](Transform* parent) { return &Make("built", parent)->gameObject(); }};
    GameObject* copy = Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->prefab(), &prefab);
    EXPECT_EQ(g_calls, (Calls{"built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameWithOnDisableBeforeOnDestroy) {
    Make("a");
    Recorder* b = Make("b");
    RunFrames(1);
    g_calls.clear();

    struct Killer : Behaviour {
        Ref<Recorder> victim;
        void Update() override {
            if (!victim) return;
            Destroy(&victim->gameObject());
            // A Ref turns false only once its target is really destroyed, so testing it right
            // after Destroy() shows that b is still there.
            g_calls.push_back(victim ? "Destroy(b), b alive" : "Destroy(b), b gone");
        }
    };
    // The killer updates after a and b (it started later), so b's Update of this frame ran.
    GameObject::Create("killer")->AddComponent<Killer>()->victim = b;
    Ref<Recorder> ref = b;
    RunFrames(1);
    EXPECT_EQ(g_calls, (Calls{"a.Update", "b.Update", "Destroy(b), b alive", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDisablesTheWholeSubtreeBeforeDestroyingAny) {
    Recorder* root = Make("root");
    Make("child", &root->transform());
    RunFrames(1);
    g_calls.clear();
    // Called between frames, so both objects still go through the next frame, Update included,
    // before they end.
    Destroy(&root->gameObject());
    EXPECT_TRUE(g_calls.empty());
    RunFrames(1);
    EXPECT_EQ(g_calls, (Calls{"root.Update", "child.Update", "root.OnDisable", "child.OnDisable",
                              "root.OnDestroy", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectThatWasNeverActiveIsDestroyedWithoutCallbacks) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>()->id = "a";
    // Awake never ran for this component, so neither OnDisable nor OnDestroy is owed to it.
    Destroy(go);
    RunFrames(1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ObjectDestroyedInAwakeIsNeverEnabled) {
    struct SelfDestruct : Behaviour {
        // The destruction is pending when Awake returns, which must keep OnEnable from following.
        // OnDestroy still comes at the end of the frame, because Awake did run.
        void Awake() override { Destroy(&gameObject()); }
        void OnEnable() override { g_calls.push_back("OnEnable"); }
        void OnDestroy() override { g_calls.push_back("OnDestroy"); }
    };
    GameObject::Create("a")->AddComponent<SelfDestruct>();
    RunFrames(1);
    EXPECT_EQ(g_calls, (Calls{"OnDestroy"}));
}

/// Runs test hooks from its own OnDisable and OnDestroy.
class Meddler : public Behaviour {
public:
    // A hook gets the component it runs on, so it can reach the transform of an object that is
    // just being destroyed. Empty hooks are skipped.
    std::function<void(Meddler&)> onDisable, onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

/// A dying root with a dying child, and a live bystander; `arrange` sets hooks on them that make
/// or move the object it keeps in `made`.
struct DyingParentCase {
    const char* name;
    // Runs while everything is still alive. The hooks keep a reference to made, which works
    // because they fire while the test body that owns it is still running.
    std::function<void(Meddler& root, Meddler& child, GameObject& bystander, Ref<GameObject>& made)> arrange;
};

void PrintTo(const DyingParentCase& c, std::ostream* os) {
    *os << c.name;
}

class DyingParentTest : public LifecycleTest, public ::testing::WithParamInterface<DyingParentCase> {};

// Whichever way the object tries to get in, it must survive the dying tree, have no parent, sit at
// the origin and leave exactly one error in the log.
TEST_P(DyingParentTest, ObjectCannotEnterADyingSubtreeAndBecomesARoot) {
    auto* root = GameObject::Create("root")->AddComponent<Meddler>();
    auto* child = GameObject::Create("child", &root->transform())->AddComponent<Meddler>();
    GameObject* bystander = GameObject::Create("bystander");
    Ref<GameObject> made;
    GetParam().arrange(*root, *child, *bystander, made);
    RunFrames(1);
    Destroy(&root->gameObject());
    RunFrames(1);
    // A false Ref would mean that the object was taken down with the dying tree or was never made.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->transform().parent(), nullptr);
    RunFrames(1);  // reads the world pose through the parent chain
    EXPECT_EQ(made->transform().position(), Vector3(0.0f));
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DyingParentTest,
    ::testing::Values(DyingParentCase{"CreatedUnderItselfInOnDestroy",
                                      [](Meddler& root, Meddler&, GameObject&, Ref<GameObject>& made) {
                                          root.onDestroy = [&made](Meddler& m) {
                                              made = GameObject::Create("late", &m.transform());
                                          };
                                      }},
                      DyingParentCase{"CreatedUnderItselfInOnDisable",
                                      [](Meddler& root, Meddler&, GameObject&, Ref<GameObject>& made) {
                                          // OnDisable goes through the whole subtree before the
                                          // first OnDestroy, so the tree must already refuse new
                                          // children at this earlier point.
                                          root.onDisable = [&made](Meddler& m) {
                                              made = GameObject::Create("late", &m.transform());
                                          };
                                      }},
                      DyingParentCase{"CreatedUnderTheDyingParentByAChild",
                                      [](Meddler&, Meddler& child, GameObject&, Ref<GameObject>& made) {
                                          // The root's OnDestroy comes before the child's, yet the
                                          // child's parent pointer still leads to the root, which
                                          // must turn the new object away.
                                          child.onDestroy = [&made](Meddler& m) {
                                              made = GameObject::Create("late", m.transform().parent());
                                          };
                                      }},
                      DyingParentCase{
                          "LiveObjectMovedUnderTheDyingChild",
                          [](Meddler& root, Meddler& child, GameObject& bystander, Ref<GameObject>& made) {
                              // This object exists already, so it is kept at once and the hook
                              // only tries to move it.
                              made = &bystander;
                              Transform* target = &child.transform();
                              // Runs before the child's own OnDestroy, so target is the transform
                              // of an object that is doomed but not yet torn down.
                              root.onDestroy = [target, &bystander](Meddler&) {
                                  bystander.transform().SetParent(target);
                              };
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DyingObjectCannotBeMovedOutOfItsSubtree) {
    auto* root = GameObject::Create("root")->AddComponent<Meddler>();
    GameObject* child = GameObject::Create("child", &root->transform());
    GameObject* bystander = GameObject::Create("bystander");
    // The reverse of the cases above: a doomed child is moved towards a live object. The move is
    // refused, so the child dies with its root and bystander gains no child.
    root->onDestroy = [child, bystander](Meddler&) { child->transform().SetParent(&bystander->transform()); };
    Ref<GameObject> childRef = child;
    RunFrames(1);
    Destroy(&root->gameObject());
    RunFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(bystander->transform().childCount(), 0);
    EXPECT_EQ(log->Count(LogLevel::Error, "Cannot set the parent of 'child' while it is being destroyed."),
              1);
}

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
    RunFrames(1);  // the next frame holds one fixed step (2/60 s >= 0.02 s)
    auto* p = GameObject::Create("p")->AddComponent<PhaseRecorder>();
    // The body runs to its first wait inside StartCoroutine() and records nothing there; each
    // later entry marks the phase in which a wait ended.
    p->StartCoroutine([]() -> Coroutine {
        co_await WaitForFixedUpdate();
        g_calls.push_back("WaitForFixedUpdate");
        co_await NextFrame();
        g_calls.push_back("coroutine");
        co_await WaitForEndOfFrame();
        g_calls.push_back("WaitForEndOfFrame");
    }());
    p->Invoke(&PhaseRecorder::Delayed, 0.0f);
    // Like the Invoke() with no delay, a timer of length 0 completes during the next frame and not
    // inside this statement.
    Tweens::Timer(0).OnComplete([] { g_calls.push_back("tween"); });
    // The fixed step runs before this frame's Update pass, so the coroutine's NextFrame wait
    // (made inside it) is only over next frame.
    RunFrames(1);
    EXPECT_EQ(g_calls,
              (Calls{"FixedUpdate", "WaitForFixedUpdate", "Update", "Invoke", "tween", "LateUpdate"}));
    g_calls.clear();
    // The object still takes part in the whole frame, which puts OnDestroy behind the end-of-frame
    // wait. The delayed call and the timer were used up in the frame before, so they are missing
    // from the second list.
    Destroy(&p->gameObject());
    RunFrames(1);
    EXPECT_EQ(g_calls,
              (Calls{"FixedUpdate", "Update", "coroutine", "LateUpdate", "WaitForEndOfFrame", "OnDestroy"}));
}

TEST_F(LifecycleTest, IdleComponentsDropOutOfTheUpdateList) {
    for (int i = 0; i < 100; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    Recorder* busy = Make("busy");
    // One frame is enough for the 100 idle components to leave the list, so only busy is counted.
    RunFrames(1);
    EXPECT_EQ(engine->updateListSize(), 1u);
    // Re-enabling an idle component does not bring it back.
    Idle* idle = FindObjectOfType<Idle>();
    idle->gameObject().SetActive(false);
    idle->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(engine->updateListSize(), 1u);
    // Having an Update is not enough to stay on the list: a disabled component leaves it too.
    busy->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(engine->updateListSize(), 0u);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
    ExpectLog(LogLevel::Error, "Exception in Update of 'bad': boom");
    GameObject::Create("bad")->AddComponent<Thrower>();
    // Made after the thrower and so updated after it; an exception that ended the pass would cost
    // it its calls.
    Make("good");
    RunFrames(2);
    // Two errors in two frames show that a behaviour which throws is not switched off and is
    // called again in the next frame.
    EXPECT_EQ(log->Count(LogLevel::Error, "Exception in Update of 'bad': boom"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "good.Update"), 2);
}

}  // namespace
}  // namespace rd
