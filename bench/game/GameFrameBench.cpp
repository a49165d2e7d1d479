// The real game on the GL device (SDL's offscreen driver) at 540×960, standing in a level's
// lobby: wall time per frame, draw calls and triangles per frame, heap allocations per frame.
// The Quality runs set a quality level (shadow map, comparisons, reach) and the anti-aliasing
// (samples, or the smoothing pass) after start-up and measure CPU time of the whole process
// (llvmpipe draws on its own threads).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/ui/UIInputRouter.h"
#include "platform/ui/UIOverlay.h"
#include "scenes/GameSetup.h"
#include "support/AllocationCounter.h"

namespace rd {
namespace {

// A level of 0 writes no save file, samples of 0 and a quality of -1 leave those settings as
// start-up made them, while smooth is applied in every run. The order is: save file, engine, game
// start, warm-up, settings, second warm-up, measurement.
void BM_GameFrameOffscreen(benchmark::State& state, int level, int samples = 0, int quality = -1,
                           bool smooth = true) {
    Log::SetConsole(false);
    std::string error;
    if (!Display::Open(DisplayMode::Offscreen, 540, 960, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto dir = std::filesystem::temp_directory_path() / ("ragdrop-bench-" + std::to_string(level));
    // Emptied first, because runs with the same level share a folder and a save left by one would
    // change where the next begins.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The save has to be on disk before PlayerPrefs::Reload below. For level 4 the file holds
    // {"Level":4}.
    if (level > 0) {
        std::FILE* f = std::fopen((dir / "save.chop").c_str(), "w");
        std::fprintf(f, "{\"Level\":%d}", level);
        std::fclose(f);
    }
    {
        // The engine's scope ends before Display::Close, so the engine is torn down while the GL
        // context still exists.
        Engine engine;
        Storage::SetRoot(dir.string());
        // Reloaded after the root is set, so that preferences come from this run's folder and not
        // from an earlier benchmark in the same process.
        PlayerPrefs::Reload();
        RenderModule& render = engine.GetModule<RenderModule>();
        // The returned references are not needed; the calls are there to have both modules in the
        // engine before the scenes are registered.
        engine.GetModule<UIOverlay>();
        engine.GetModule<UIInputRouter>();
        // Start runs only if the scenes were registered. On failure the measuring loop is skipped,
        // but the clean-up at the end still runs.
        if (!GameSetup::RegisterScenes(GameSetup::DefaultDataFolder(), &error) || !GameSetup::Start()) {
            state.SkipWithError(error.c_str());
        } else {
            for (int i = 0; i < 180; ++i) engine.Frame();  // start-up, fade-in, first uploads
            // These settings are static and outlive the engine. The old values are kept and put
            // back after the loop, so one run's choice does not leak into the next.
            const int oldSamples = QualitySettings::antiAliasing;
            const bool oldSmooth = QualitySettings::smoothEdges;
            if (samples > 0) QualitySettings::antiAliasing = samples;
            QualitySettings::smoothEdges = smooth;
            const int oldQuality = QualitySettings::GetQualityLevel();
            if (quality >= 0) QualitySettings::SetQualityLevel(quality);
            for (int i = 0; i < 10; ++i) engine.Frame();  // new targets made
            double draws = 0, triangles = 0;
            int64_t frames = 0;
            uint64_t allocations = bench::AllocationCount();
            for (auto _ : state) {
                engine.Frame();
                // The statistics are read after every frame and summed, then divided by the frame
                // count below.
                draws += render.stats().drawCalls;
                triangles += render.stats().triangles;
                ++frames;
            }
            // The difference is taken before the counters are filled in, since adding entries to
            // that map allocates too.
            uint64_t allocated = bench::AllocationCount() - allocations;
            state.counters["draw_calls"] = frames ? draws / double(frames) : 0;
            state.counters["triangles"] = frames ? triangles / double(frames) : 0;
            state.counters["allocs_per_frame"] = frames ? double(allocated) / double(frames) : 0;
            QualitySettings::antiAliasing = oldSamples;
            QualitySettings::smoothEdges = oldSmooth;
            QualitySettings::SetQualityLevel(oldQuality);
        }
    }
    Display::Close();
    std::filesystem::remove_all(dir);
}

// Real time decides how long these runs last and what they report, as the main thread's CPU time
// would miss the renderer's own threads.
BENCHMARK_CAPTURE(BM_GameFrameOffscreen, NormalLevel, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameFrameOffscreen, BonusLevel, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
// The arguments are level, samples, quality and smoothing: here the lobby without a save, one
// sample, quality 0, with the smoothing pass.
BENCHMARK_CAPTURE(BM_GameFrameOffscreen, Quality_Low_FXAA, 0, 1, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_GameFrameOffscreen, Quality_Medium_FXAA, 0, 1, 1, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_GameFrameOffscreen, Quality_High_FXAA, 0, 1, 2, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
// Four samples with the smoothing pass off, so that the two ways of anti-aliasing are not paid for
// together.
BENCHMARK_CAPTURE(BM_GameFrameOffscreen, Quality_Medium_MSAA4, 0, 4, 1, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
// One sample and no smoothing: the baseline that shows what either kind of anti-aliasing costs at
// quality 1.
BENCHMARK_CAPTURE(BM_GameFrameOffscreen, Quality_Medium_NoAA, 0, 1, 1, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace rd

BENCHMARK_MAIN();
