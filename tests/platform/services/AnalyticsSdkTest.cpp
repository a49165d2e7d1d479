/*
 * Checks that analytics events are stored one JSON object to a line, reach the engine's trace on
 * the right thread, and that the dependency check answers when it should. Events may be logged
 * from any thread, but those from other threads reach the trace only when Pump runs. The tests
 * therefore read the files back before and after a pump and compare line counts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/core/Trace.h"
#include "platform/services/AnalyticsSdk.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class AnalyticsSdkTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Trace::Open(DataPath("trace.jsonl"));
    }
    void TearDown() override {
        // The trace is closed while the base fixture is still up, in the reverse order of SetUp.
        Trace::Close();
        EngineFixture::TearDown();
    }
    std::vector<std::string> Lines(const std::string& name) {
        // Flushed first so that the trace lines written so far are in the file. A file that cannot
        // be opened gives an empty list, not an error.
        Trace::Flush();
        std::ifstream in(DataPath(name));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(AnalyticsSdkTest, EventsFromManyThreadsAreWholeLinesAndAllReachTheTrace) {
    AnalyticsSdk sdk(DependencyStatus::Available, 0, DataPath("analytics.jsonl"));
    constexpr int kThreads = 4, kEach = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&sdk, t] {
            // The quotes in the name would break the line as JSON if they were not escaped.
            for (int i = 0; i < kEach; ++i)
                sdk.LogEvent("worker" + std::to_string(t) + "_\"quoted\"_" + std::to_string(i));
        });
    for (int i = 0; i < kEach; ++i) sdk.LogEvent("main_" + std::to_string(i));
    for (std::thread& t : threads) t.join();

    std::vector<std::string> lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), size_t((kThreads + 1) * kEach));
    for (const std::string& line : lines) {
        // With exceptions turned off, a bad line comes back as a discarded value, so the test can
        // print it.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        EXPECT_TRUE(j["time"].is_number_float() && j["event"].is_string()) << line;
        EXPECT_EQ(j.size(), 2u);
    }
    auto traced = [&] {
        size_t n = 0;
        for (const std::string& line : Lines("trace.jsonl"))
            n += line.find("\"ev\":\"analytics\"") != std::string::npos;
        return n;
    };
    // Only the main thread's 100 events are traced so far; the pump adds the workers' 400 to make
    // 500.
    EXPECT_EQ(traced(), size_t(kEach)) << "events of other threads wait for the pump";
    sdk.Pump();
    EXPECT_EQ(traced(), lines.size());
}

TEST_F(AnalyticsSdkTest, TheCheckAnswersOnAnotherThread) {
    AnalyticsSdk sdk(DependencyStatus::UnavailableUpdating, 0, DataPath("analytics.jsonl"));
    std::thread::id answeredOn;
    // Starts at a different value from the one expected, so a check that never answered would fail
    // the test.
    DependencyStatus answer = DependencyStatus::Available;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        answer = s;
    });
    // The callback writes to locals of this test, so it must have finished before they are read or
    // go out of scope.
    sdk.WaitForChecks();
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(answer, DependencyStatus::UnavailableUpdating);
}

TEST_F(AnalyticsSdkTest, TheCheckAnswersAtThePumpOnceItsEngineTimeHasPassed) {
    AnalyticsSdk sdk(DependencyStatus::Available, 0.5f, DataPath("analytics.jsonl"));
    // Atomic because the answer may be set on another thread while this one reads it.
    std::atomic<bool> answered = false;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) {
        sdk.LogEvent(AnalyticsSdk::EventAppOpen);
        answered = true;
    });
    RunFor(0.45f);
    // Far more wall time than the check takes: only the engine clock lets it answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sdk.Pump();
    EXPECT_FALSE(answered);
    // Takes the engine clock from 0.45 to about 0.55, past the 0.5 the check needs.
    RunFor(0.1f);
    sdk.Pump();
    EXPECT_TRUE(answered) << "due checks are waited for at the pump";
    size_t traced = 0;
    for (const std::string& line : Lines("trace.jsonl")) traced += line.find("app_open") != std::string::npos;
    EXPECT_EQ(traced, 1u) << "the answer's events reach the trace at the same pump";
}

TEST_F(AnalyticsSdkTest, AFolderThatCannotBeWrittenIsAWarningNotACrash) {
    // The folder in this path is never created, so the event file cannot be opened.
    AnalyticsSdk sdk(DependencyStatus::Available, 0, DataPath("missing-folder/analytics.jsonl"));
    EXPECT_FALSE(sdk.LogEvent("game_play_level1"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Analytics event not stored: game_play_level1"));
}

}  // namespace
}  // namespace rd
