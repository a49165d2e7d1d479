/*
 * Drives tweens through frames of the 1/60 s clock and compares values, loop counts, callbacks and
 * handles with numbers worked out by hand. Most tests start Value(), which animates the fixture's
 * `value` and counts completions in `completes`, then call RunTo and check. Running tweens advance
 * during frames only, while Kill and Restart on a handle take effect at once.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class TweenTest : public test::EngineFixture {
protected:
    float value = 0;
    int completes = 0;

    /// A 1 s tween of `value` from 0 to 100.
    Tween Value(float duration = 1.0f) {
        // The lambdas hold `this`, so the tween must not run once the fixture is gone. The start
        // is read through the getter, so a test may set `value` beforehand.
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, 100.0f,
                                 duration)
            .OnComplete([this] { ++completes; });
    }
    /// Runs to `seconds` of game time on the 1/60 s clock.
    void RunTo(float seconds) { RunFrames(int(seconds * 60.0f + 0.5f) - Time::frameCount()); }
};

struct EaseCase {
    Ease ease;
    float at[4];  ///< values at 0.25, 0.5, 0.75 and 1 s
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << EaseName(c.ease);
}

class EaseValueTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseValueTest, ValueFollowsTheEaseAtKnownTimes) {
    Value().SetEase(GetParam().ease);
    for (int i = 0; i < 4; ++i) {
        RunTo(0.25f * float(i + 1));
        // For example OutBack at 0.25 s: 1 + 0.5625 * (2.70158 * -0.75 + 1.70158) = 0.81741, so
        // 81.741. It passes 100 on the way and settles back, so values must not be clamped to the
        // end.
        EXPECT_NEAR(value, GetParam().at[i], 1e-3) << "at " << 0.25f * float(i + 1) << " s";
    }
}

// OutQuad: 1 - (1 - t)^2. OutBack: 1 + (t - 1)^2 (2.70158 (t - 1) + 1.70158).
INSTANTIATE_TEST_SUITE_P(Eases, EaseValueTest,
                         ::testing::Values(EaseCase{Ease::Linear, {25, 50, 75, 100}},
                                           EaseCase{Ease::OutQuad, {43.75f, 75, 93.75f, 100}},
                                           EaseCase{Ease::InQuad, {6.25f, 25, 56.25f, 100}},
                                           EaseCase{Ease::OutBack, {81.7410f, 108.7698f, 106.4137f, 100}}),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Value();
    RunTo(0.5f);
    // Half way, OutQuad gives 1 - 0.5^2 = 0.75. Linear would give 50 and InQuad 25.
    EXPECT_NEAR(value, 75.0f, 1e-3);
}

TEST_F(TweenTest, StartsAtTheNextTweenUpdateNeverInsideTheCallThatMadeIt) {
    value = 40;
    // Since the tween starts later, settings chained after its creation, such as SetEase, are in
    // place before the first step.
    Tween t = Value().SetEase(Ease::Linear);
    EXPECT_EQ(value, 40.0f);
    EXPECT_TRUE(t.IsActive());
    RunTo(0.5f);
    // 40 + (100 - 40) * 0.5 = 70; a start of 0 would give 50.
    EXPECT_NEAR(value, 70.0f, 1e-3);  // the start value was read when it started
}

TEST_F(TweenTest, DelayHoldsTheStartValueThenPlaysTheFullDuration) {
    Value().SetEase(Ease::Linear).SetDelay(0.5f);
    RunTo(0.5f);
    EXPECT_NEAR(value, 0.0f, 1e-3);
    RunTo(1.0f);
    // The delay is added to the duration, not taken from it: at 1 s the tween has played 0.5 s,
    // and it ends at 1.5 s.
    EXPECT_NEAR(value, 50.0f, 1e-3);
    RunTo(1.5f);
    EXPECT_EQ(value, 100.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RestartLoopsReplayFromTheStartAndCompleteOnce) {
    Tween t = Value().SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    RunTo(1.25f);
    // 1.25 s is one whole loop and a quarter of the second.
    EXPECT_NEAR(value, 25.0f, 1e-3);
    EXPECT_EQ(t.CompletedLoops(), 1);
    RunTo(3.0f);
    // The last loop must rest on its end value and not wrap round to 0.
    EXPECT_EQ(value, 100.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, YoyoLoopsGoOutAndBackAndAnEvenCountEndsAtTheStart) {
    Value().SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    RunTo(1.25f);
    // The second loop runs backwards, so a quarter into it the value is 100 - 25 = 75.
    EXPECT_NEAR(value, 75.0f, 1e-3);
    RunTo(2.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, MinusOneLoopsForever) {
    Tween t = Value(0.5f).SetLoops(-1);
    RunTo(10.0f);
    EXPECT_TRUE(t.IsActive());
    // 10 s / 0.5 s = 20 loops. OnComplete belongs to the whole tween, not to a loop, so it has not
    // run.
    EXPECT_EQ(t.CompletedLoops(), 20);
    EXPECT_EQ(completes, 0);
    t.Complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsWithoutCompleting) {
    GameObject* go = GameObject::Create("target");
    Tweens::DOLocalMoveX(go->transform(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] {
        ++completes;
    });
    Value();
    RunTo(0.5f);
    // The shortcut tween is found by the address of the transform it moves. The one from Value()
    // has no such target and must play on.
    EXPECT_EQ(TweenManager::I().Kill(&go->transform()), 1);
    RunTo(2.0f);
    // Stopped half way to 10, with no jump to the end.
    EXPECT_NEAR(go->transform().localPosition().x, 5.0f, 1e-3);
    EXPECT_EQ(completes, 1);  // only the other tween's
    EXPECT_EQ(TweenManager::I().Kill(nullptr), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    Tween t = Value();
    RunTo(0.25f);
    t.Kill(true);
    EXPECT_EQ(value, 100.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillAllStopsEveryTween) {
    Value();
    // One tween with an id, one without and a waiting timer: KillAll must count all three.
    Value().SetId(this);
    Tweens::Timer(5.0f);
    RunTo(0.25f);
    EXPECT_EQ(TweenManager::I().KillAll(), 3);
    RunTo(0.5f);
    EXPECT_EQ(TweenManager::I().ActiveCount(), 0);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, ZeroLengthTimerCompletesAtTheNextUpdateNeverInsideItsMaker) {
    // Adding 1 and 10 tells the timers apart: 1 after the first frame means only the outer one
    // ran, and 11 after the second means both did.
    Tweens::Timer(0).OnComplete([this] {
        ++completes;
        // Made inside a tween update: completes at the next one, not in this one.
        Tweens::Timer(0).OnComplete([this] { completes += 10; });
    });
    EXPECT_EQ(completes, 0);
    RunFrames(1);
    EXPECT_EQ(completes, 1);
    RunFrames(1);
    EXPECT_EQ(completes, 11);
}

TEST_F(TweenTest, TweenOnADestroyedTargetIsDroppedSilently) {
    GameObject* go = GameObject::Create("target");
    Tween t = Tweens::DOScale(go->transform(), 2.0f, 1.0f).OnComplete([this] { ++completes; });
    RunTo(0.25f);
    Destroy(go);
    RunTo(0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(log->records().empty());
}

TEST_F(TweenTest, CompletingATweenWhoseTargetIsGoneTouchesNothing) {
    GameObject* go = GameObject::Create("target");
    Tween t = Tweens::DOScale(go->transform(), 2.0f, 1.0f).OnComplete([this] { ++completes; });
    RunTo(0.25f);
    Destroy(go);
    RunFrames(1);  // destroyed at the end of this frame; the tween is still listed
    // Completing normally writes the end value and runs the callback. With the target gone neither
    // may happen, whether asked through the handle or through the manager.
    t.Kill(true);
    TweenManager::I().KillAll(true);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, ChangeValuesThenRestartReplaysBetweenTheNewValues) {
    // Without this the tween would end at 1 s, leaving nothing for ChangeValues and Restart to act
    // on.
    Tween t = Value().SetEase(Ease::Linear).SetAutoKill(false);
    RunTo(1.0f);
    EXPECT_EQ(value, 100.0f);
    EXPECT_TRUE(t.IsActive());
    ASSERT_TRUE(Tweens::ChangeValues(t, 20.0f, 40.0f));
    t.Restart();
    // Restart writes the new start value at once, before any frame runs. It restarts at 1 s, so at
    // 1.5 s the value is 20 + 20 * 0.5 = 30, and each of the two runs counts one completion.
    EXPECT_EQ(value, 20.0f);
    RunTo(1.5f);
    EXPECT_NEAR(value, 30.0f, 1e-3);
    RunTo(2.0f);
    EXPECT_EQ(value, 40.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(Tweens::ChangeValues(t, Vector3(0), Vector3(1)));  // not a tween of that type
}

TEST_F(TweenTest, ScaledByDefaultUnscaledOnRequest) {
    float unscaled = 0;
    // Frames still go by at scale 0, and RunTo counts frames, so it works while scaled time stands
    // still.
    Time::SetTimeScale(0.0f);
    Value().SetEase(Ease::Linear);
    Tweens::Float(0, 100, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    RunTo(0.5f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(unscaled, 50.0f, 1e-3);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = Value().SetEase(Ease::Linear);
    RunTo(0.25f);
    t.Pause();
    RunTo(0.75f);
    EXPECT_NEAR(value, 25.0f, 1e-3);
    t.Play();
    RunTo(1.0f);
    // 0.25 s before the pause and 0.25 s after it make 50. Catching up on the paused time would
    // give 100.
    EXPECT_NEAR(value, 50.0f, 1e-3);
}

}  // namespace
}  // namespace rd
