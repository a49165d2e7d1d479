// Frame cost of the demo scene (80 boxes, a figure, shadows, an x-ray inset): offscreen on the GL
// device at 540x960, and headless (culling and batching only). Counters give the draw calls.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"

using namespace rd;

namespace {

void RunScene(benchmark::State& state, DisplayMode mode) {
    std::string error;
    if (!Display::Open(mode, 540, 960, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Engine engine;
        RenderModule& render = engine.GetModule<RenderModule>();
        BuildDemoScene(80, state.range(0) != 0);
        for (int i = 0; i < 5; ++i) engine.Frame();
        for (auto _ : state) engine.Frame();
        const RenderStats& s = render.stats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["shadow_draws"] = s.shadowDrawCalls;
        state.counters["triangles"] = s.triangles;
    }
    Display::Close();
}

void BM_OffscreenFrame(benchmark::State& state) {
    RunScene(state, DisplayMode::Offscreen);
}
void BM_HeadlessFrame(benchmark::State& state) {
    RunScene(state, DisplayMode::Headless);
}

}  // namespace

// Argument: static batching off (0) or on (1).
BENCHMARK(BM_OffscreenFrame)
    ->ArgName("batched")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessFrame)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
