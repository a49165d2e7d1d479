// Heap allocations per steady frame of the whole game as the program runs it (headless, and
// offscreen on the GL device), counted at the C allocator, Bullet and the driver included:
// the lobby while nobody touches it, then the bot plays two levels and the frames are sorted by
// game state (a normal level's fall, the win screen). A frame counts as steady once its state
// has lasted 1 s; the frames around a change (panels shown, a level loaded, a bot tap) are left
// out, and the frames in which a bone broke are counted apart (allocations and wall time).
// Counted per thread (the game's) and for the whole process (the GL driver's threads too), with
// the median wall time of a steady lobby and fall frame and the draw calls of a fall frame.
// The first few steady frames of each state, then one in 16 through the whole run, are sampled:
// each allocation's call stack tells whether it came from our code or from inside the GL driver
// (sampled frames count, but their wall time does not). With RAGDROP_ALLOC_SITES=lobby (or fall,
// win) the sampled frames' call sites are printed, grouped by the GL function our code called;
// RAGDROP_ALLOC_SITES=break prints each break frame's allocations and wall time; with
// RAGDROP_ALLOC_SITES=fall:all (or lobby:all, win:all, break:all) the call sites of every
// counted frame of that kind are gathered and printed once at the end, and with
// RAGDROP_ALLOC_STACKS=FILE as well their whole call stacks are written to FILE.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AutoPlay.h"
#include "app/GameRun.h"
#include "app/Options.h"
#include "app/Window.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "player/PlayerController.h"
#include "support/AllocationCounter.h"

namespace rd {
namespace {

/// The first frames of a state are sampled, then one in kSampleEvery across the whole run.
constexpr int kSampledFrames = 8;
constexpr int64_t kSampleEvery = 16;

struct Phase {
    const char* name;
    explicit Phase(const char* n) : name(n) { milliseconds.reserve(60 * 240); }
    int sampledFrames = 0;
    bench::AllocationOrigins origins;
    uint64_t allocations = 0;  // the main thread's
    uint64_t allAllocations = 0;
    int64_t frames = 0;
    std::vector<double> milliseconds;  ///< wall time of each unsampled frame, reserved up front
    double drawCalls = 0;
    double triangles = 0;
    void Add(uint64_t mine, uint64_t all, double ms, int draws, int tris, bool sampled) {
        drawCalls += draws;
        triangles += tris;
        allocations += mine;
        allAllocations += all;
        ++frames;
        if (!sampled && milliseconds.size() < milliseconds.capacity()) milliseconds.push_back(ms);
    }
    double MedianMs() {
        if (milliseconds.empty()) return -1;
        auto mid = milliseconds.begin() + ptrdiff_t(milliseconds.size() / 2);
        std::nth_element(milliseconds.begin(), mid, milliseconds.end());
        return *mid;
    }
    double MaxMs() const {
        return milliseconds.empty() ? -1 : *std::max_element(milliseconds.begin(), milliseconds.end());
    }
    /// RAGDROP_ALLOC_SITES names this phase with ":all": every counted frame records its sites.
    bool RecordsAll() const {
        const char* wanted = std::getenv("RAGDROP_ALLOC_SITES");
        const size_t n = std::strlen(name);
        return wanted && std::strncmp(wanted, name, n) == 0 && std::strcmp(wanted + n, ":all") == 0;
    }
    double PerFrame() const { return frames ? double(allocations) / double(frames) : -1; }
    double AllPerFrame() const { return frames ? double(allAllocations) / double(frames) : -1; }
    double DriverPerFrame() const { return sampledFrames ? double(origins.driver) / sampledFrames : -1; }
    double OursPerFrame() const { return sampledFrames ? double(origins.ours) / sampledFrames : -1; }
    /// Whether the next frame records its call stacks. While one state gathers every frame's sites,
    /// no state samples (that would clear them).
    bool WantsSample() const {
        const char* wanted = std::getenv("RAGDROP_ALLOC_SITES");
        if (wanted && std::strstr(wanted, ":all")) return false;
        return sampledFrames < kSampledFrames || frames % kSampleEvery == 0;
    }
    /// The sampled frame's allocations by origin; printed with RAGDROP_ALLOC_SITES=<this state>.
    void TakeSample() {
        bench::AllocationOrigins o = bench::RecordedAllocationOrigins();
        origins.ours += o.ours;
        origins.driver += o.driver;
        origins.otherThreads += o.otherThreads;
        ++sampledFrames;
        const char* wanted = std::getenv("RAGDROP_ALLOC_SITES");
        if (wanted && std::strcmp(wanted, name) == 0 && (sampledFrames <= kSampledFrames || o.ours > 0))
            std::fprintf(stderr, "%s frame %lld (sample %d): %s", name, (long long)frames, sampledFrames,
                         bench::AllocationSiteReport(40, 1).c_str());
    }
};

void BM_SteadyFrameAllocations(benchmark::State& state, const char* mode) {
    Log::SetConsole(false);
    auto dir = std::filesystem::temp_directory_path() / (std::string("ragdrop-steady-") + mode);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    std::optional<Options> options = ParseOptions({mode, "--seed", "1", "--data-dir", dir.string()}, error);
    if (!options || !Storage::SetRoot(dir.string()) || !OpenWindow(*options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayerPrefs::Reload();
    Random::InitState(1);
    Phase lobby("lobby"), fall("fall"), win("win");
    Phase breaking("break");  ///< the frames of a fall in which a bone broke
    Phase* allSites = nullptr;
    for (Phase* p : {&lobby, &fall, &win, &breaking})
        if (p->RecordsAll()) allSites = p;
    // The first call stack taken loads the unwinder, which allocates: before any frame is counted.
    bench::RecordAllocationSites(true);
    bench::RecordAllocationSites(false);
    bench::ClearAllocationSites();
    for (auto _ : state) {
        Engine engine(MakeFrameClock(*options));
        AttachRendering(engine);
        if (!StartGame(*options, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        RenderModule* render = engine.FindModule<RenderModule>();
        AutoPlay& bot = engine.GetModule<AutoPlay>();
        // A frame that asks for, loads or unloads a scene (the next level after a win) is no steady frame,
        // nor one in which the bot tapped a button: the tap's handler (a panel opened, a save) may allocate
        // once.
        int sceneChanges = 0;
        const int owner = 0;
        SceneManager::sceneLoaded().Subscribe(&owner, [&](Scene*, LoadSceneMode) { ++sceneChanges; });
        SceneManager::sceneUnloaded().Subscribe(&owner, [&](Scene*) { ++sceneChanges; });
        // Nor is a frame in which a bone broke: the break's own handling (effects, sound, the status
        // text) may allocate once; it is counted apart.
        auto breaks = [] {
            int32_t n = 0;
            if (GamePlayController* game = GamePlayController::I())
                if (const auto& dict = game->BoneBreakDict())
                    for (const auto& [bone, count] : *dict) n += count;
            return n;
        };
        auto frame = [&](Phase* phase) {
            const int32_t broken = breaks();
            uint64_t mine = bench::ThreadAllocationCount(), all = bench::AllocationCount();
            GamePlayController* level = GamePlayController::I();
            const int changes = sceneChanges;
            // A load asked for or under way makes a scene change too.
            const bool loading = SceneManager::pendingOperationCount() > 0;
            const int taps = bot.taps();
            const bool sampled = phase && phase->WantsSample();
            const bool record = phase && (allSites == phase || allSites == &breaking);
            const uint64_t kept = bench::RecordedAllocationSites();
            if (sampled) bench::ClearAllocationSites();
            if (sampled || record) bench::RecordAllocationSites(true);
            auto start = std::chrono::steady_clock::now();
            engine.Frame();
            if (sampled || record) bench::RecordAllocationSites(false);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const uint64_t made = bench::ThreadAllocationCount() - mine,
                           madeAll = bench::AllocationCount() - all;
            const int draws = render ? render->stats().drawCalls : 0;
            const int tris = render ? render->stats().triangles : 0;
            // The frame that loads the next level is no steady frame, whatever the state says.
            const bool sameLevel = phase && GamePlayController::I() == level;
            if (sameLevel && breaks() != broken) {
                breaking.Add(made, madeAll, ms, draws, tris, sampled);
                if (const char* wanted = std::getenv("RAGDROP_ALLOC_SITES");
                    wanted && !std::strcmp(wanted, "break"))
                    std::fprintf(stderr, "break at %.3f s: %llu allocations, %.2f ms\n", Time::timeAsDouble(),
                                 (unsigned long long)made, ms);
                if (sampled) breaking.TakeSample();
                if (record && allSites != &breaking) bench::ForgetAllocationSitesAfter(kept);
            } else if (sameLevel && sceneChanges == changes && !loading &&
                       SceneManager::pendingOperationCount() == 0 && bot.taps() == taps) {
                if (sampled) phase->TakeSample();
                if (record && allSites != phase) bench::ForgetAllocationSitesAfter(kept);
                if (record && allSites == phase && made) {
                    PlayerController* player = level ? level->PlayerController() : nullptr;
                    std::fprintf(stderr, "%s: %llu allocations at %.3f s (%.3f s after the fall began)\n",
                                 phase->name, (unsigned long long)made, Time::timeAsDouble(),
                                 player ? Time::time() - player->TimeFall() : -1.0);
                }
                phase->Add(made, madeAll, ms, draws, tris, sampled);
            } else if (record) {
                bench::ForgetAllocationSitesAfter(kept);
            }
        };
        if (allSites) bench::ClearAllocationSites();
        // The lobby, untouched: start-up and fade-in first.
        for (int i = 0; i < 240; ++i) frame(nullptr);
        for (int i = 0; i < 240; ++i) frame(&lobby);
        bot.Start(2);
        TypeStateGame last = TypeStateGame::None;
        double since = 0;
        for (int i = 0; i < 60 * 240 && !Application::quitRequested(); ++i) {
            GameMaster* master = GameMaster::I();
            GamePlayController* game = GamePlayController::I();
            TypeStateGame now = master ? master->TypeStateGame() : TypeStateGame::None;
            if (now != last) {
                last = now;
                since = Time::timeAsDouble();
            }
            const bool steady = Time::timeAsDouble() - since >= 1.0;
            PlayerController* player = game && !game->IsLevelBonus() ? game->PlayerController() : nullptr;
            const bool falling = player && player->TimeFall() > 0 && !player->_isEndGame;
            Phase* phase = nullptr;
            if (steady && now == TypeStateGame::Playing && falling) phase = &fall;
            if (steady && now == TypeStateGame::GameWin) phase = &win;
            frame(phase);
        }
        SceneManager::sceneLoaded().Unsubscribe(&owner);
        SceneManager::sceneUnloaded().Unsubscribe(&owner);
    }
    if (allSites && std::getenv("RAGDROP_ALLOC_STACKS"))
        if (FILE* f = std::fopen(std::getenv("RAGDROP_ALLOC_STACKS"), "w")) {
            bench::DumpAllocationStacks(f);
            std::fclose(f);
        }
    if (allSites)
        std::fprintf(stderr, "%s, every counted frame: %s", allSites->name,
                     bench::AllocationSiteReport(60, double(std::max<int64_t>(allSites->frames, 1))).c_str());
    state.counters["lobby_allocs_per_frame"] = lobby.PerFrame();
    state.counters["fall_allocs_per_frame"] = fall.PerFrame();
    state.counters["win_allocs_per_frame"] = win.PerFrame();
    state.counters["fall_frames"] = double(fall.frames);
    state.counters["break_frames"] = double(breaking.frames);
    state.counters["allocs_per_break_frame"] = breaking.frames ? breaking.PerFrame() : 0;
    state.counters["break_frame_ms_median"] = breaking.MedianMs();
    state.counters["break_frame_ms_max"] = breaking.MaxMs();
    state.counters["win_frames"] = double(win.frames);
    state.counters["all_threads_fall"] = fall.AllPerFrame();
    state.counters["lobby_driver_allocs"] = lobby.DriverPerFrame();
    state.counters["fall_driver_allocs"] = fall.DriverPerFrame();
    state.counters["win_driver_allocs"] = win.DriverPerFrame();
    state.counters["lobby_our_allocs"] = lobby.OursPerFrame();
    state.counters["fall_our_allocs"] = fall.OursPerFrame();
    state.counters["win_our_allocs"] = win.OursPerFrame();
    state.counters["break_our_allocs"] = breaking.OursPerFrame();
    state.counters["sampled_frames"] = double(lobby.sampledFrames + fall.sampledFrames + win.sampledFrames);
    state.counters["fall_draw_calls"] = fall.frames ? fall.drawCalls / double(fall.frames) : 0;
    state.counters["fall_triangles"] = fall.frames ? fall.triangles / double(fall.frames) : 0;
    state.counters["lobby_frame_ms_median"] = lobby.MedianMs();
    state.counters["fall_frame_ms_median"] = fall.MedianMs();
    Display::Close();
    std::filesystem::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, Headless, "--headless")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, Offscreen, "--offscreen")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace rd
