// The lucky-spin panel in the real Gameplay scene (headless, simulated clock) while the wheel
// turns: wall time and heap allocations per frame of a turn. Starting a spin is a tap, so its
// own allocations (the turn's coroutine, the sound) are left out of the per-frame count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "meta/PanelSpin.h"
#include "meta/SpinWheel.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "scenes/GameSetup.h"
#include "support/AllocationCounter.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

void BM_SpinWheelTurnFrame(benchmark::State& state) {
    Log::SetConsole(false);
    auto dir = std::filesystem::temp_directory_path() / "ragdrop-bench-spin";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        Engine engine(std::make_unique<SimulatedClock>());
        Storage::SetRoot(dir.string());
        PlayerPrefs::Reload();
        std::string error;
        if (!GameSetup::RegisterScenes(GameSetup::DefaultDataFolder(), &error) || !GameSetup::Start()) {
            state.SkipWithError(error.c_str());
        } else {
            for (int i = 0; i < 180; ++i) engine.Frame();  // start-up to the lobby
            UIManager::I()->Show<PanelSpin>();
            for (int i = 0; i < 60; ++i) engine.Frame();  // the panel's show animation
            PanelSpin* panel = UIManager::I()->GetPanel<PanelSpin>();
            uint64_t allocated = 0;
            int64_t frames = 0;
            for (auto _ : state) {
                if (!panel->_spin->spinning) {
                    state.PauseTiming();
                    panel->FreeSpin_OnClick();
                    state.ResumeTiming();
                }
                bench::AllocationScope scope;
                engine.Frame();
                // The frame that ends a turn pays the slot (a save, perhaps a pop-up): a tap's work.
                if (panel->_spin->spinning) {
                    allocated += scope.Count();
                    ++frames;
                }
            }
            state.counters["allocs_per_turning_frame"] = frames ? double(allocated) / double(frames) : 0;
        }
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SpinWheelTurnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rd
