/*
 * Follows the analytics component from its dependency check on a worker thread to the settings
 * that reach the facade. The worker stores the status and the app_open event. The rest (log lines,
 * trace, fetch, network choice) runs only when a later frame pumps it on the main thread. Tests
 * therefore write their JSON files before Build(), wait for the worker, and then run frames before
 * reading the log, the stored events or the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "ServicesFixture.h"

namespace rd {
namespace {

class AnalyticsManagerTest : public test::ServicesFixture {
protected:
    /// Info lines logged from "Fetching data..." on.
    std::vector<std::string> FetchLines() const {
        std::vector<std::string> out;
        bool on = false;
        for (const LogRecord& r : log->records()) {
            if (r.level != LogLevel::Info) continue;
            // The flag latches on the first match and that line is kept too. Every later Info
            // record is then collected whatever logged it, so an exact comparison also fails on an
            // unrelated Info line after the fetch begins.
            on = on || r.message == "Fetching data...";
            if (on) out.push_back(r.message);
        }
        return out;
    }
    // Event names from analytics.jsonl in file order. Parsing runs with exceptions off, so a torn
    // or interleaved line fails the expectation with its text instead of ending the test. A file
    // that was not written yet reads as empty text and gives an empty list.
    std::vector<std::string> StoredEvents() const {
        std::vector<std::string> out;
        std::istringstream in(ReadFile("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            // The discarded check has to come first, because indexing a discarded value by key
            // throws. A missing key reads as null and fails its type check.
            EXPECT_TRUE(!j.is_discarded() && j["time"].is_number() && j["event"].is_string()) << line;
            if (!j.is_discarded()) out.push_back(j.value("event", ""));
        }
        return out;
    }
};

// Separates what the worker does from what waits for the main thread. The first block of
// expectations runs after the worker has finished but before another frame; the second runs after
// exactly one more frame.
TEST_F(AnalyticsManagerTest, TheCheckContinuationOnlyStoresTheStatusLogsAppOpenAndStartsTheFetch) {
    WriteFile("remote_config.json", R"({"RateUSOffset": 2, "NetworkUse": 1, "_fetch": {"latency": 0}})");
    // A slow check, so it is still under way when the first frame is over.
    WriteFile("services.json", R"({"analytics": {"checkSeconds": 0.3}})");
    OrvexBridge* bridge = Build();
    AnalyticsManager* analytics = bridge->analytics.get();
    RunFrames(1);  // Start: the check is under way on its worker thread
    ASSERT_EQ(analytics->dependencyStatus.load(), DependencyStatus::UnavailableOther);
    // Drops the start-up records, so the empty log expected below speaks only for the worker.
    log->Clear();
    // Let the worker finish without running a frame: nothing on the main thread has moved.
    ServicesModule::I().analytics()->WaitForChecks();
    EXPECT_EQ(analytics->dependencyStatus.load(), DependencyStatus::Available);
    EXPECT_EQ(StoredEvents(), (std::vector<std::string>{"app_open"}));
    EXPECT_TRUE(log->records().empty()) << "its log lines wait for the main thread";
    EXPECT_TRUE(TraceOf("analytics").empty());
    // The file offers RateUSOffset 2 and NetworkUse 1, so a zero rate and an unset network flag
    // show that no remote value has been applied yet.
    EXPECT_EQ(bridge->TypeRate, 0);
    EXPECT_FALSE(bridge->_isCallSetNetwork);

    // The next frame's services pump runs the rest on the main thread.
    RunFrames(1);
    // With latency 0 the fetch starts and completes inside this single frame, so both lines are
    // already there.
    EXPECT_EQ(FetchLines(), (std::vector<std::string>{"Fetching data...", "Fetch completed successfully!"}));
    ASSERT_EQ(TraceOf("analytics").size(), 1u);
    EXPECT_EQ(TraceOf("analytics")[0]["event"], "app_open");
    EXPECT_EQ(bridge->TypeRate, 2);
    // NetworkUse 1 selects the alternate manager. Only one frame has passed since the check ended,
    // so this cannot be the timeout's choice.
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"AlternateAdsManager"}));
}

TEST_F(AnalyticsManagerTest, WhileTheMainThreadRunsFramesTheCheckCompletesAndEventsKeepTheirLines) {
    OrvexBridge* bridge = Build();
    AnalyticsManager* analytics = bridge->analytics.get();
    // Frames and events on the main thread while the worker logs app_open: every line stays whole.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The worker runs in real time while frames advance the simulated clock, so the limit is taken
    // from steady_clock. The number of loop passes, and with it the number of frame_ events,
    // differs from run to run.
    for (int i = 0; analytics->dependencyStatus.load() != DependencyStatus::Available; ++i) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the check never completed";
        bridge->LogEvent("frame_" + std::to_string(i));
        RunFrames(1);
    }
    ServicesModule::I().analytics()->WaitForChecks();
    // app_open is stored by the worker but traced on the main thread. Without this frame the trace
    // could be one line short: three frame_ events and app_open need four lines in both files.
    RunFrames(1);
    std::vector<std::string> events = StoredEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "app_open"), 1);
    EXPECT_EQ(TraceOf("analytics").size(), events.size()) << "every event stored is traced";
}

// A failed check must leave the game usable: one error, no app_open, no fetch. Events logged later
// are still stored, and the ad network is still chosen.
TEST_F(AnalyticsManagerTest, UnavailableServicesLogOneErrorAndFetchNothing) {
    WriteFile("services.json", R"({"analytics": {"dependencyStatus": "UnavailableMissing"}})");
    WriteFile("remote_config.json", R"({"NetworkUse": 1})");
    OrvexBridge* bridge = Build();
    StartServices();
    RunFrames(1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Could not resolve all dependencies: UnavailableMissing"), 1);
    EXPECT_EQ(bridge->analytics->dependencyStatus.load(), DependencyStatus::UnavailableMissing);
    bridge->LogEvent("game_play_level1");
    // Passes the ten-second timeout. The remote file asks for network 1, so the default manager
    // below shows that the file was never applied.
    RunFor(10.5f);
    EXPECT_TRUE(FetchLines().empty());
    EXPECT_EQ(StoredEvents(), (std::vector<std::string>{"game_play_level1"}))
        << "no app-open; later events still go";
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"DefaultAdsManager"})) << "the timeout chooses";
}

// One simulated fetch and what it must leave behind. The expected lines leave out the leading
// "Fetching data...", which the test adds for every case.
struct FetchCase {
    const char* name;
    const char* file;  ///< remote_config.json, or null for none
    std::vector<std::string> lines;
    int typeRate;  ///< after the fetch
    // True when at least one Error record is expected. A missing file is not such a case; a
    // malformed one, a non-object or an unknown outcome is.
    bool fileError;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures;
// otherwise it would dump the struct as raw bytes.
void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class FetchOutcome : public AnalyticsManagerTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchOutcome, LogsOneLineForTheTaskThenOneForTheStatus) {
    const FetchCase& c = GetParam();
    if (c.file) WriteFile("remote_config.json", c.file);
    OrvexBridge* bridge = Build();
    StartServices();
    // One second covers the default fetch delay and stays well short of the ten-second network
    // timeout.
    RunFor(1.0f);
    std::vector<std::string> expected{"Fetching data..."};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(FetchLines(), expected);
    EXPECT_EQ(bridge->TypeRate, c.typeRate);
    EXPECT_EQ(log->CountLevel(LogLevel::Error) > 0, c.fileError);
}

const char* const kEncounteredError = "Fetch encountered an error.";

// Most files here set RateUSOffset to 1, so an expected rate of 0 means that the fetched values
// were not applied. Pending is the subtle one: the task itself succeeds and logs the success line,
// yet the status line follows and the rate stays 0. A canceled task logs just its own line, and a
// fault for another reason logs no status line.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchOutcome,
    ::testing::Values(
        FetchCase{"Success", R"({"RateUSOffset": 1})", {"Fetch completed successfully!"}, 1, false},
        FetchCase{
            "Throttled",
            R"({"RateUSOffset": 1, "_fetch": {"outcome": "throttled", "throttleEndTime": "2026-12-25 12:00:00"}})",
            {kEncounteredError, "Fetch throttled until 2026-12-25 12:00:00"},
            0,
            false},
        FetchCase{"Error",
                  R"({"RateUSOffset": 1, "_fetch": {"outcome": "error"}})",
                  {kEncounteredError, "Fetch failed for unknown reason"},
                  0,
                  false},
        FetchCase{"Canceled",
                  R"({"RateUSOffset": 1, "_fetch": {"outcome": "canceled"}})",
                  {"Fetch canceled."},
                  0,
                  false},
        FetchCase{"FaultedForAnotherReason",
                  R"({"RateUSOffset": 1, "_fetch": {"outcome": "faulted"}})",
                  {kEncounteredError},
                  0,
                  false},
        FetchCase{"Pending",
                  R"({"RateUSOffset": 1, "_fetch": {"outcome": "pending"}})",
                  {"Fetch completed successfully!", "Latest Fetch call still pending."},
                  0,
                  false},
        FetchCase{
            "NoFileIsNoNetwork", nullptr, {kEncounteredError, "Fetch failed for unknown reason"}, 0, false},
        FetchCase{"MalformedFile",
                  R"({"RateUSOffset": 1,)",
                  {kEncounteredError, "Fetch failed for unknown reason"},
                  0,
                  true},
        FetchCase{
            "NotAnObject", R"([1, 2])", {kEncounteredError, "Fetch failed for unknown reason"}, 0, true},
        FetchCase{"UnknownOutcome",
                  R"({"RateUSOffset": 1, "_fetch": {"outcome": 3}})",
                  {kEncounteredError, "Fetch failed for unknown reason"},
                  0,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
