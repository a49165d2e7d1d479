/*
 * Gives each test its own engine, data folder and log capture, then steps that engine frame by
 * frame. SetUp creates the log capture before the engine, and TearDown destroys them the other way
 * round, with the log judged in between. ExpectLog and AllowLog fill one list, which CheckLog
 * compares with the captured records at the end.
 */
#include "support/EngineFixture.h"

#include <unistd.h>
#include <atomic>

#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"

namespace rd::test {

void EngineFixture::SetUp() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for the tests within one process.
    dataDir = std::filesystem::temp_directory_path() /
              ("ragdrop-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Storage::SetRoot(dataDir.string());
    PlayerPrefs::Reload();
    Log::SetConsole(false);
    log = std::make_unique<LogCapture>();
    Random::InitState(1);
    Clock::SetOverride(std::nullopt);
    engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>());
}

void EngineFixture::TearDown() {
    // The engine goes before CheckLog runs, so a warning or error logged while it is destroyed is
    // still captured and judged.
    engine.reset();
    Assets::Clear();
    Storage::SetOps(nullptr);
    CheckLog();
    m_declaredLogs.clear();
    log.reset();
    Clock::SetOverride(std::nullopt);
    // With an error code, a folder that can't be deleted doesn't throw out of tear-down.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineFixture::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
}

void EngineFixture::RunFor(float seconds) {
    // The small slack keeps rounding in the summed frame times from costing one frame too many.
    double end = Time::timeAsDouble() + double(seconds) - 1e-9;
    int guard = 0;
    while (Time::timeAsDouble() < end && guard++ < 10'000'000) engine->Frame();
}

bool EngineFixture::RunUntil(const std::function<bool()>& pred, float timeout) {
    double end = Time::timeAsDouble() + double(timeout);
    // Real frames keep going even at time scale 0.
    int frames = 0;
    // A second limit for when game time stands still or crawls: a timeout of 10 gives 10 * 60 * 20
    // + 60 = 12060 frames.
    const int maxFrames = int(timeout * 60.0f * 20.0f) + 60;
    // The condition is tested before the first frame too, so one that already holds runs no frame.
    while (!pred()) {
        if (Time::timeAsDouble() >= end || frames++ > maxFrames) return false;
        engine->Frame();
    }
    return true;
}

void EngineFixture::ExpectLog(LogLevel level, std::string fragment) {
    m_declaredLogs.push_back({level, std::move(fragment), true});
}

void EngineFixture::AllowLog(LogLevel level, std::string fragment) {
    m_declaredLogs.push_back({level, std::move(fragment), false});
}

void EngineFixture::CheckLog() {
    if (!log) return;
    std::vector<int> matches(m_declaredLogs.size(), 0);
    for (const LogRecord& r : log->records()) {
        if (r.level < LogLevel::Warning) continue;
        bool declared = r.checked;
        // There is no early exit: one record can satisfy several declarations, and one already
        // looked up still counts towards an ExpectLog.
        for (size_t i = 0; i < m_declaredLogs.size(); ++i) {
            const DeclaredLog& d = m_declaredLogs[i];
            if (d.level != r.level || r.message.find(d.fragment) == std::string::npos) continue;
            ++matches[i];
            declared = true;
        }
        if (!declared)
            ADD_FAILURE() << "undeclared " << (r.level == LogLevel::Error ? "error" : "warning")
                          << " logged: \"" << r.message << "\" (declare it with ExpectLog or AllowLog)";
    }
    for (size_t i = 0; i < m_declaredLogs.size(); ++i) {
        const DeclaredLog& d = m_declaredLogs[i];
        if (d.required && matches[i] == 0)
            ADD_FAILURE() << "expected " << (d.level == LogLevel::Error ? "error" : "warning")
                          << " containing \"" << d.fragment << "\" was never logged";
    }
}

std::string EngineFixture::DataPath(const std::string& name) const {
    return (dataDir / name).string();
}

}  // namespace rd::test
