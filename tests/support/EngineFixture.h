#pragma once
// Shared test fixture: a fresh engine on the simulated clock (1/60 s a frame), a temporary data
// folder, a log capture, and helpers to run frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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

    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;
    std::filesystem::path dataDir;
};

}  // namespace rd::test
