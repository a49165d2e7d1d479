// The reward screens on the GL device (SDL's offscreen driver) at 540×960, each held open over
// the lobby: wall time per frame, draw calls per frame (the shop and best deal add the preview
// character's camera) and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/ui/UIInputRouter.h"
#include "platform/ui/UIOverlay.h"
#include "scenes/GameSetup.h"
#include "support/AllocationCounter.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

// Starts the game from an empty save folder, lets the lobby settle, opens the named panel, waits
// until it is at rest, and only then measures. The panel name serves both to find the panel and to
// name the folder.
void BM_RewardScreenFrame(benchmark::State& state, const char* panel) {
    Log::SetConsole(false);
    std::string error;
    if (!Display::Open(DisplayMode::Offscreen, 540, 960, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto dir = std::filesystem::temp_directory_path() / (std::string("ragdrop-bench-") + panel);
    // Cleared so that progress saved by an earlier run cannot change what the panel shows.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The engine must be gone before Display::Close below, hence the inner scope.
        Engine engine;
        Storage::SetRoot(dir.string());
        // Has to follow SetRoot, or the preferences would not come from the folder just made.
        PlayerPrefs::Reload();
        RenderModule& render = engine.GetModule<RenderModule>();
        engine.GetModule<UIOverlay>();
        engine.GetModule<UIInputRouter>();
        // The second call is made only if the first succeeds; either failure skips the measurement
        // and goes on to the clean-up.
        if (!GameSetup::RegisterScenes(GameSetup::DefaultDataFolder(), &error) || !GameSetup::Start()) {
            state.SkipWithError(error.c_str());
        } else {
            for (int i = 0; i < 180; ++i) engine.Frame();  // start-up, fade-in, first uploads
            if (UIManager* ui = UIManager::I()) {
                // Moved to the end of its siblings before it is shown, so that no other panel
                // under the same parent comes after it.
                if (PanelBase* p = ui->PanelByName(panel)) p->transform().SetAsLastSibling();
                ui->ShowByName(panel);
            }
            for (int i = 0; i < 240; ++i) engine.Frame();  // the show animation and the delayed buttons
            double draws = 0;
            int64_t frames = 0;
            // Read only after the warm-up, so that opening the panel is not counted, just the
            // frames in which it stays open.
            uint64_t allocations = bench::AllocationCount();
            for (auto _ : state) {
                engine.Frame();
                draws += render.stats().drawCalls;
                ++frames;
            }
            // Taken before the counters are written, because filling them allocates as well.
            uint64_t allocated = bench::AllocationCount() - allocations;
            state.counters["draw_calls"] = frames ? draws / double(frames) : 0;
            state.counters["allocs_per_frame"] = frames ? double(allocated) / double(frames) : 0;
        }
    }
    Display::Close();
    std::filesystem::remove_all(dir);
}

// The string must be a name that UIManager knows the panel by; the word before it only labels the
// run. Real time is used so that drawing done on other threads is part of the frame time.
BENCHMARK_CAPTURE(BM_RewardScreenFrame, Shop, "PanelShop")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RewardScreenFrame, BestDeal, "PanelBestDeal")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RewardScreenFrame, GameWin, "PanelGameWin")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RewardScreenFrame, LeaderBoard, "PanelLeaderBoard")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace rd

BENCHMARK_MAIN();
