// The services on the main thread: one analytics event (a whole line appended to
// analytics.jsonl), and a frame of the facade with its companions once the network is chosen and
// a video is loaded (allocations per frame; the house rule is none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/ServicesModule.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "services/AlternateAdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/DefaultAdsManager.h"
#include "services/OrvexBridge.h"
#include "services/ReviewInApp.h"
#include "support/AllocationCounter.h"

namespace rd {
namespace {

std::filesystem::path FreshFolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_AnalyticsLogEvent(benchmark::State& state) {
    Log::SetConsole(false);
    auto dir = FreshFolder("ragdrop-bench-analytics");
    AnalyticsSdk sdk(DependencyStatus::Available, 0, (dir / AnalyticsSdk::kFileName).string());
    const std::string name = "game_play_level12";
    for (auto _ : state) benchmark::DoNotOptimize(sdk.LogEvent(name));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsLogEvent);

void BM_FrameWithServices(benchmark::State& state) {
    Log::SetConsole(false);
    auto dir = FreshFolder("ragdrop-bench-services");
    Storage::SetRoot(dir.string());
    PlayerPrefs::Reload();
    {
        std::FILE* f = std::fopen((dir / "services.json").c_str(), "w");
        std::fputs(
            R"({"defaultAds": {"sdkKey": "k", "rewardedUnitId": "u", "initSeconds": 0, "loadSeconds": 0}})",
            f);
        std::fclose(f);
    }
    {
        Engine engine;
        GameObject* go = GameObject::Create("OrvexBridge");
        auto* bridge = go->AddComponent<OrvexBridge>();
        auto* ads = go->AddComponent<DefaultAdsManager>();
        ads->adRewardUnitId = "u";
        bridge->_defaultAds = ads;
        bridge->_alternateAds = go->AddComponent<AlternateAdsManager>();
        bridge->analytics = go->AddComponent<AnalyticsManager>();
        bridge->_reviewInApp = go->AddComponent<ReviewInApp>();
        engine.Frame();
        ServicesModule::I().analytics()->WaitForChecks();
        // Past the 10 s network timeout, the ad SDK's start and the first load.
        for (int i = 0; i < 700; ++i) engine.Frame();
        bench::AllocationScope allocations;
        int64_t frames = 0;
        for (auto _ : state) {
            engine.Frame();
            ++frames;
        }
        state.counters["allocs_per_frame"] = double(allocations.Count()) / double(frames > 0 ? frames : 1);
        state.counters["video_ready"] = ServicesModule::I().defaultAds().IsRewardedAdReady("u") ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithServices);

}  // namespace
}  // namespace rd

BENCHMARK_MAIN();
