// One engine frame in steady states: idle objects, and running tweens and coroutines. Each
// benchmark also reports heap allocations per frame (the house rule is none).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"

namespace rd {
namespace {

constexpr int kObjects = 1000;

/// A component with no per-frame work of its own.
class Idle : public Behaviour {};

/// Waits and counts, forever.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    Coroutine Tick(float seconds) {
        for (;;) {
            co_await WaitForSeconds(seconds);
            ++ticks;
        }
    }
};

/// Runs `frames` frames, then measures frames, reporting allocations per frame.
template <class Setup>
void RunFrames(benchmark::State& state, Setup&& setup) {
    Log::SetConsole(false);
    Engine engine;
    setup();
    for (int i = 0; i < 120; ++i) engine.Frame();  // past starts, first updates and pool growth
    bench::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations.Count()) / double(frames > 0 ? frames : 1));
    state.counters["objects"] = double(engine.objectCount());
}

void BM_FrameIdleObjects(benchmark::State& state) {
    RunFrames(state, [] {
        for (int i = 0; i < kObjects; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    });
}
BENCHMARK(BM_FrameIdleObjects);

void BM_FrameTweensAndCoroutines(benchmark::State& state) {
    RunFrames(state, [] {
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = GameObject::Create("busy");
            auto* ticker = go->AddComponent<Ticker>();
            // Staggered waits so some finish every frame.
            ticker->StartCoroutine(ticker->Tick(0.05f + 0.001f * float(i % 100)));
            Tweens::DOLocalMoveX(go->transform(), 1.0f, 0.5f + 0.01f * float(i % 50))
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutQuad);
        }
    });
}
BENCHMARK(BM_FrameTweensAndCoroutines);

void BM_FrameEmpty(benchmark::State& state) {
    RunFrames(state, [] {});
}
BENCHMARK(BM_FrameEmpty);

}  // namespace
}  // namespace rd

BENCHMARK_MAIN();
