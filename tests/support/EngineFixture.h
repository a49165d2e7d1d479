#pragma once
// Shared test fixture: a fresh engine on the simulated clock (1/60 s a frame), a temporary data
// folder, a log capture, and helpers to run frames. A warning or error logged during the test
// fails it in tear-down unless the test declared it with ExpectLog or AllowLog, or looked it up
// in the capture (log->Contains, Count, CountLevel).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rd::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs n whole frames.
    void RunFrames(int n);
    /// Runs frames until `seconds` of scaled game time have passed.
    void RunFor(float seconds);
    /// Runs frames until pred holds (checked after each frame) or `timeout` seconds of game time
    /// pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, float timeout = 10.0f);

    /// Path of a file in the temporary data folder.
    std::string DataPath(const std::string& name) const;

    /// Records of `level` whose message contains `fragment` are expected: they do not fail the
    /// test, and the test fails when none is logged. `level` is Warning or Error.
    void ExpectLog(LogLevel level, std::string fragment);
    /// As ExpectLog, for a record that may or may not come (a case of a table, say).
    void AllowLog(LogLevel level, std::string fragment);

    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;
    std::filesystem::path dataDir;

private:
    struct DeclaredLog {
        LogLevel level;
        std::string fragment;
        bool required;
    };
    /// Fails the test for each undeclared warning or error and each expected one that never came.
    void CheckLog();

    std::vector<DeclaredLog> m_declaredLogs;
};

}  // namespace rd::test
