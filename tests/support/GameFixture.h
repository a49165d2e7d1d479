#pragma once
// The whole game on the engine fixture: the real scenes built from data/, a trace in the
// temporary folder, and helpers to start up and to find the flow's objects.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "scenes/GameData.h"
#include "support/EngineFixture.h"

namespace rd::test {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Registers `data` (by default the source tree's data) and loads build index 0.
    void Launch();
    void Launch(GameData data);
    /// Launch, then run until OnGameReady was raised; fails the test when it never is.
    void StartUp();
    void StartUp(GameData data);
    /// Runs until the next OnGameReady after the current count.
    bool RunUntilReady(float timeout = 10.0f);

    /// Writes save.chop before launch: a whole fresh record with the fields of `json` over it.
    void WriteSave(const std::string& json);
    std::string ReadFile(const std::string& name) const;
    bool FileExists(const std::string& name) const;

    /// Trace lines written so far.
    std::vector<nlohmann::json> Trace() const;
    /// The trace's event names, with "name"/"state"/"panel" appended after a colon.
    std::vector<std::string> TraceSummary() const;

    static GameData DefaultData();

    int readyCount = 0;
    std::string tracePath;
};

}  // namespace rd::test
