/*
 * Coroutines and delayed calls of a behaviour run on a test clock of 1/60 s per frame, and the
 * frame of each step is compared with an expected one. A Runner starts one of its own coroutines
 * or a lambda coroutine, Note() writes down the step with the current frame, and RunFrames() moves
 * the engine on. StartCoroutine() runs the body at once up to its first wait, so steps made before
 * a RunFrames() carry frame 0. Delayed calls are counted instead, partly in a static counter that
 * outlives the runner.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

/// A behaviour that runs test coroutines and notes the frame of each step.
class Runner : public Behaviour {
public:
    // Entry i of steps happened in frame frames[i]; the two lists grow together in Note() and have
    // to be cleared together.
    std::vector<std::string> steps;
    std::vector<int> frames;
    int delayedCalls = 0;
    static inline int s_delayedCalls = 0;  ///< all runners, readable after one is destroyed

    void Note(const std::string& step) {
        steps.push_back(step);
        frames.push_back(Time::frameCount());
    }
    void Delayed() {
        ++delayedCalls;
        ++s_delayedCalls;
    }

    Coroutine WaitScaled(float seconds) {
        co_await WaitForSeconds(seconds);
        Note("done");
    }
    Coroutine WaitRealtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        Note("done");
    }
    // Calling this only makes the coroutine. Its first step is noted when it is started or
    // awaited, which is how a test can tell that a stopped parent never started its child.
    Coroutine Child(float seconds) {
        Note("child begins");
        co_await WaitForSeconds(seconds);
        Note("child ends");
    }
    // Waits for a whole nested coroutine first and then for one frame. With 0.5 s the child ends
    // in frame 30 and the last step falls in frame 31.
    Coroutine Parent(float childSeconds) {
        Note("parent begins");
        co_await Child(childSeconds);
        Note("parent goes on");
        co_await NextFrame();
        Note("parent ends");
    }
    // Never ends by itself: the count goes up once at the start and then once a frame until
    // something stops the coroutine. Only the pointer is kept, so the caller's int must outlive
    // it.
    Coroutine Counter(int* count) {
        for (;;) {
            ++*count;
            co_await NextFrame();
        }
    }
    // Deactivating its own object stops this very coroutine while its body is running. The awaited
    // Child() is the first place where the stop can take hold, so neither the child's steps nor
    // "after" may appear.
    Coroutine DeactivateSelf() {
        Note("before");
        gameObject().SetActive(false);
        Note("same step");  // a stopped coroutine runs on to its next wait
        co_await Child(0.0f);
        Note("after");
    }
};

class CoroutineTest : public test::EngineFixture {
protected:
    // The static counter is shared by the whole process, so calls counted in an earlier test would
    // otherwise show up in the next one.
    void SetUp() override {
        EngineFixture::SetUp();
        Runner::s_delayedCalls = 0;
    }
    // The name matters: the log texts expected further down contain 'runner'.
    Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

// The expected frame is the first n for which n / 60 * timeScale reaches seconds. For 1 s at scale
// 2 that is 30 / 60 * 2 = 1, so frame 30.
struct ScaledWaitCase {
    float timeScale;
    float seconds;
    int frame;  ///< frame in which the wait is over, on the 1/60 s clock
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the case when a test
// fails.
void PrintTo(const ScaledWaitCase& c, std::ostream* os) {
    *os << c.seconds << " s at scale " << c.timeScale << " -> frame " << c.frame;
}

class ScaledWaitTest : public CoroutineTest, public ::testing::WithParamInterface<ScaledWaitCase> {};

TEST_P(ScaledWaitTest, WaitForSecondsEndsOnTheExactFrame) {
    const ScaledWaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Runner* r = MakeRunner();
    r->StartCoroutine(r->WaitScaled(c.seconds));
    // Stopping one frame short catches a wait that ends too early, and the single frame after it
    // catches one that ends too late. At scale 0.65, frame 230 has reached 2.492 s and frame 231
    // reaches 2.5025 s.
    RunFrames(c.frame - 1);
    EXPECT_TRUE(r->steps.empty());
    RunFrames(1);
    EXPECT_EQ(r->frames, std::vector<int>{c.frame});
}

// 2.5 s at scale 0.65 is 2.5 / 0.65 = 3.846 s of real time: frame 231 (230.77 rounded up).
INSTANTIATE_TEST_SUITE_P(Scales, ScaledWaitTest,
                         ::testing::Values(ScaledWaitCase{1.0f, 0.5f, 30}, ScaledWaitCase{1.0f, 2.5f, 150},
                                           ScaledWaitCase{0.65f, 2.5f, 231}, ScaledWaitCase{0.5f, 1.0f, 120},
                                           ScaledWaitCase{2.0f, 1.0f, 30}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // fractions are scaled up to whole numbers: 0.65 and 2.5 s give
                             // Scale65Wait2500ms.
                             return "Scale" + std::to_string(int(info.param.timeScale * 100)) + "Wait" +
                                    std::to_string(int(info.param.seconds * 1000)) + "ms";
                         });

TEST_F(CoroutineTest, SlowMotionStretchesAScaledWaitIntoUnscaledTime) {
    Time::SetTimeScale(0.65f);
    Runner* r = MakeRunner();
    r->StartCoroutine(r->WaitScaled(2.5f));
    ASSERT_TRUE(RunUntil([&] { return !r->steps.empty(); }, 5.0f));
    // Within one frame of 2.5 / 0.65 s.
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 2.5 / 0.65, 1.0 / 60.0);
}

TEST_F(CoroutineTest, TimeScaleZeroStopsScaledWaitsButNotRealtimeOnes) {
    Time::SetTimeScale(0.0f);
    Runner* scaled = MakeRunner();
    Runner* realtime = MakeRunner();
    scaled->StartCoroutine(scaled->WaitScaled(0.1f));
    realtime->StartCoroutine(realtime->WaitRealtime(1.0f));
    // 600 frames are 10 s of real time. The scaled wait of 0.1 s gains nothing in them, while the
    // realtime wait of 1 s is over in frame 60.
    RunFrames(600);
    EXPECT_TRUE(scaled->steps.empty());
    EXPECT_EQ(realtime->frames, std::vector<int>{60});
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(CoroutineTest, WaitForSecondsRealtimeIgnoresTheTimeScale) {
    Time::SetTimeScale(0.5f);
    Runner* r = MakeRunner();
    r->StartCoroutine(r->WaitRealtime(1.0f));
    RunFrames(60);
    EXPECT_EQ(r->frames, std::vector<int>{60});
}

TEST_F(CoroutineTest, WaitUntilResumesInTheFrameItsConditionTurnsTrue) {
    // The flag is true only from the Update of frame 5 to the Update of frame 6, so the frame of
    // the resume shows when the condition is read.
    struct Flagger : Behaviour {
        bool flag = false;
        void Update() override { flag = Time::frameCount() == 5; }
    };
    auto* flagger = GameObject::Create("flagger")->AddComponent<Flagger>();
    Runner* r = MakeRunner();
    // The pointers come in as parameters because those are copied into the coroutine's frame.
    // Captures would stay in the lambda object, a temporary that is gone at the end of this
    // statement while the coroutine still waits.
    r->StartCoroutine([](Runner* self, Flagger* f) -> Coroutine {
        co_await WaitUntil([f] { return f->flag; });
        self->Note("done");
    }(r, flagger));
    RunFrames(10);
    // Frame 5 means the condition is read after Update; read before it, the flag would first be
    // seen true in frame 6.
    EXPECT_EQ(r->frames, std::vector<int>{5});
}

TEST_F(CoroutineTest, WaitForEndOfFrameResumesLaterInTheSameFrame) {
    struct Starter : Behaviour {
        Runner* runner = nullptr;
        void Update() override {
            if (Time::frameCount() != 3) return;
            runner->StartCoroutine([](Runner* self) -> Coroutine {
                self->Note("update");
                co_await WaitForEndOfFrame();
                self->Note("end of frame");
                // This wait is made during the end-of-frame phase and must not be satisfied by
                // that same phase, so it ends in frame 4.
                co_await WaitForEndOfFrame();
                self->Note("next end of frame");
            }(runner));
        }
    };
    Runner* r = MakeRunner();
    GameObject::Create("starter")->AddComponent<Starter>()->runner = r;
    RunFrames(5);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"update", "end of frame", "next end of frame"}));
    EXPECT_EQ(r->frames, (std::vector<int>{3, 3, 4}));
}

TEST_F(CoroutineTest, WaitForFixedUpdateResumesAfterTheNextFixedStep) {
    // Notes on the same runner as the coroutine, so one list shows the order of the two.
    struct FixedNoter : Behaviour {
        Runner* runner = nullptr;
        void FixedUpdate() override { runner->Note("FixedUpdate"); }
    };
    Runner* r = MakeRunner();
    GameObject::Create("fixed")->AddComponent<FixedNoter>()->runner = r;
    RunFrames(2);  // frames 1 (no step) and 2 (one step)
    // The step of frame 2 has already left a note; it is dropped so that the lists hold frame 3
    // alone.
    r->steps.clear();
    r->frames.clear();
    r->StartCoroutine([](Runner* self) -> Coroutine {
        co_await WaitForFixedUpdate();
        self->Note("resumed");
    }(r));
    // Frame 3 has one step (0.0133 s left over plus 1/60 s).
    RunFrames(1);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"FixedUpdate", "resumed"}));
    EXPECT_EQ(r->frames, (std::vector<int>{3, 3}));
}

TEST_F(CoroutineTest, AwaitingACoroutineRunsItToItsEndFirst) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Parent(0.5f));
    RunFrames(40);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent begins", "child begins", "child ends",
                                                  "parent goes on", "parent ends"}));
    // The parent goes on in the frame the child ends.
    EXPECT_EQ(r->frames, (std::vector<int>{0, 0, 30, 30, 31}));
}

// No frame is run here. A child that ends without suspending hands control straight back, so both
// bodies finish inside StartCoroutine().
TEST_F(CoroutineTest, AwaitingACoroutineThatNeverWaitsGoesOnAtOnce) {
    Runner* r = MakeRunner();
    r->StartCoroutine([](Runner* self) -> Coroutine {
        co_await [](Runner* s) -> Coroutine {
            s->Note("inner");
            co_return;
        }(self);
        self->Note("outer");
    }(r));
    EXPECT_EQ(r->steps, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(engine->coroutines().runningCount(), 0u);
}

TEST_F(CoroutineTest, StopCoroutineStopsItsNestedCoroutineToo) {
    Runner* r = MakeRunner();
    // The id belongs to the outer coroutine. Frame 10 lies inside the child's wait, which would
    // end in frame 30, so the 60 further frames would show the child going on if it had been left
    // running.
    CoroutineId id = r->StartCoroutine(r->Parent(0.5f));
    RunFrames(10);
    r->StopCoroutine(id);
    RunFrames(60);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent begins", "child begins"}));
    EXPECT_EQ(engine->coroutines().runningCount(), 0u);
}

TEST_F(CoroutineTest, StopAllCoroutinesStopsOnlyThatBehaviour) {
    Runner* a = MakeRunner();
    Runner* b = MakeRunner();
    int countA = 0, countB = 0;
    a->StartCoroutine(a->Counter(&countA));
    a->StartCoroutine(a->Counter(&countA));
    b->StartCoroutine(b->Counter(&countB));
    RunFrames(2);
    a->StopAllCoroutines();
    RunFrames(3);
    EXPECT_EQ(countA, 6);  // 2 coroutines x (start + 2 frames)
    EXPECT_EQ(countB, 6);  // start + 5 frames
}

TEST_F(CoroutineTest, DeactivatingTheObjectStopsItsCoroutinesButDisablingTheBehaviourDoesNot) {
    Runner* r = MakeRunner();
    int count = 0;
    r->StartCoroutine(r->Counter(&count));
    r->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(count, 3);
    // Off and on again with no frame between: the stop is immediate and final, and activating the
    // object does not bring the coroutine back.
    r->gameObject().SetActive(false);
    r->gameObject().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(count, 3);
}

TEST_F(CoroutineTest, CoroutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->DeactivateSelf());
    // The body has already run to its stop, so the object is inactive here. Activating it shows
    // that the silence of the next frames comes from the stop and not from an inactive object.
    r->gameObject().SetActive(true);
    RunFrames(5);
    // The nested coroutine awaited after the stop never starts.
    EXPECT_EQ(r->steps, (std::vector<std::string>{"before", "same step"}));
    EXPECT_EQ(engine->coroutines().runningCount(), 0u);
}

/// How an awaited child coroutine stops the coroutine that awaits it.
struct ChildStopCase {
    const char* name;
    // The lambdas below capture nothing and take the runner as a parameter, so they fit a plain
    // function pointer and no lambda object has to outlive its coroutine.
    Coroutine (*child)(Runner&);
};

void PrintTo(const ChildStopCase& c, std::ostream* os) {
    *os << c.name;
}

class ChildStopsParentTest : public CoroutineTest, public ::testing::WithParamInterface<ChildStopCase> {};

TEST_P(ChildStopsParentTest, StoppedParentNeverGoesOn) {
    Runner* r = MakeRunner();
    auto child = GetParam().child;
    r->StartCoroutine([](Runner* self, Coroutine (*makeChild)(Runner&)) -> Coroutine {
        self->Note("parent begins");
        co_await makeChild(*self);
        self->Note("parent goes on");
    }(r, child));
    // Where the child deactivated the object during the start, this makes it active again, so a
    // parent that was merely paused would go on. In DeactivatesAfterAFrame it changes nothing yet,
    // as that child acts in frame 1.
    r->gameObject().SetActive(true);
    RunFrames(5);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent begins", "child stops it"}));
    EXPECT_EQ(engine->coroutines().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChildStopsParentTest,
                         ::testing::Values(ChildStopCase{"DeactivatesAndEnds",
                                                         [](Runner& r) -> Coroutine {
                                                             r.Note("child stops it");
                                                             r.gameObject().SetActive(false);
                                                             // Ends with no further wait, so control goes
                                                             // straight to the point where the parent would be
                                                             // resumed.
                                                             co_return;
                                                         }},
                                           ChildStopCase{"DeactivatesAndWaits",
                                                         [](Runner& r) -> Coroutine {
                                                             r.Note("child stops it");
                                                             r.gameObject().SetActive(false);
                                                             // Suspends after the stop, so the child has to be
                                                             // dropped while it waits, along with its parent.
                                                             co_await NextFrame();
                                                         }},
                                           ChildStopCase{"StopsAllAndEnds",
                                                         [](Runner& r) -> Coroutine {
                                                             r.Note("child stops it");
                                                             r.StopAllCoroutines();
                                                             co_return;
                                                         }},
                                           ChildStopCase{"DeactivatesAfterAFrame",
                                                         [](Runner& r) -> Coroutine {
                                                             co_await NextFrame();
                                                             r.Note("child stops it");
                                                             r.gameObject().SetActive(false);
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, StartingOnAnInactiveObjectRunsNothingAndWarns) {
    ExpectLog(LogLevel::Warning,
              "Coroutine couldn't be started because the game object 'runner' is inactive");
    Runner* r = MakeRunner();
    r->gameObject().SetActive(false);
    // An id of 0 means that nothing was started. The start is not kept for later either:
    // activating the object below brings no step.
    EXPECT_EQ(r->StartCoroutine(r->Parent(0.1f)), 0u);
    r->gameObject().SetActive(true);
    RunFrames(30);
    EXPECT_TRUE(r->steps.empty());
    EXPECT_EQ(log->Count(LogLevel::Warning,
                         "Coroutine couldn't be started because the game object 'runner' is inactive!"),
              1);
}

TEST_F(CoroutineTest, ExceptionInACoroutineIsLoggedAndEndsOnlyThatCoroutine) {
    ExpectLog(LogLevel::Error, "Exception in coroutine of 'runner': bad step");
    Runner* r = MakeRunner();
    int count = 0;
    r->StartCoroutine(r->Counter(&count));
    r->StartCoroutine([]() -> Coroutine {
        // The wait moves the throw out of StartCoroutine() and into the resume of frame 1. The
        // counter beside it still reaches 4, its start plus 3 frames.
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }());
    RunFrames(3);
    EXPECT_EQ(log->Count(LogLevel::Error, "Exception in coroutine of 'runner': bad step"), 1);
    EXPECT_EQ(count, 4);
}

TEST_F(CoroutineTest, CoroutinesOfADestroyedBehaviourAreDropped) {
    Runner* r = MakeRunner();
    int count = 0;
    r->StartCoroutine(r->Counter(&count));
    Destroy(&r->gameObject());
    RunFrames(3);
    EXPECT_EQ(count, 2);  // the start and frame 1, before the end-of-frame destroy
    EXPECT_EQ(engine->coroutines().runningCount(), 0u);
}

// ---- Delayed calls ----

TEST_F(CoroutineTest, InvokeNeverRunsInsideTheCallEvenWithNoDelay) {
    Runner* r = MakeRunner();
    r->Invoke(&Runner::Delayed, 0.0f);
    EXPECT_EQ(r->delayedCalls, 0);
    EXPECT_TRUE(r->IsInvoking(&Runner::Delayed));
    RunFrames(1);
    EXPECT_EQ(r->delayedCalls, 1);
    EXPECT_FALSE(r->IsInvoking(&Runner::Delayed));
}

TEST_F(CoroutineTest, InvokeUsesScaledTimeAndSurvivesDeactivation) {
    Time::SetTimeScale(0.5f);
    Runner* r = MakeRunner();
    // 0.5 s of scaled time at scale 0.5 is 1 s of real time, so the call comes in the 60th frame.
    // Unlike a coroutine, it is kept when the object is deactivated.
    r->Invoke(&Runner::Delayed, 0.5f);
    r->gameObject().SetActive(false);
    RunFrames(59);
    EXPECT_EQ(r->delayedCalls, 0);
    RunFrames(1);
    EXPECT_EQ(r->delayedCalls, 1);
}

TEST_F(CoroutineTest, InvokeOnADestroyedObjectNeverRuns) {
    Runner* r = MakeRunner();
    r->Invoke(&Runner::Delayed, 0.1f);
    Destroy(&r->gameObject());
    RunFrames(30);
    EXPECT_EQ(Runner::s_delayedCalls, 0);
}

TEST_F(CoroutineTest, InvokeDueInTheFrameItsObjectIsDestroyedIsDropped) {
    struct Killer : Behaviour {
        Ref<Runner> victim;
        void Update() override {
            // Destruction waits for the end of the frame, so the runner still exists when its call
            // falls due after Update. The pending destruction alone must be enough to drop the
            // call.
            if (victim && Time::frameCount() == 6) Destroy(&victim->gameObject());
        }
    };
    Runner* r = MakeRunner();
    GameObject::Create("killer")->AddComponent<Killer>()->victim = r;
    r->Invoke(&Runner::Delayed, 0.1f);  // due in frame 6, after that frame's Update
    RunFrames(10);
    EXPECT_EQ(Runner::s_delayedCalls, 0);
}

TEST_F(CoroutineTest, InvokeRepeatingRunsEveryRateUntilCancelled) {
    Runner* r = MakeRunner();
    // The first delay comes before the period, so the calls fall in frames 30, 45 and 60. A second
    // more would bring four further calls if the cancel had no effect.
    r->InvokeRepeating(&Runner::Delayed, 0.5f, 0.25f);
    RunFrames(60);  // 0.5, 0.75, 1.0
    EXPECT_EQ(r->delayedCalls, 3);
    r->CancelInvoke(&Runner::Delayed);
    RunFrames(60);
    EXPECT_EQ(r->delayedCalls, 3);
}

}  // namespace
}  // namespace rd
