// The program killed with SIGKILL at random moments, again and again on one data folder, always
// leaves a save that loads, never loses progress it had written, and keeps its other files
// readable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "persistence/SaveData.h"
#include "support/ChildProgram.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

/// The record start-up would take: "save.chop", else the complete temporary file of a save cut
/// short before its last rename, else the backup. False when none is a valid record.
bool RecordOnDisk(const fs::path& folder, SaveData& out, std::string& from) {
    for (const char* name : {"save.chop", "save.chop.tmp", "save.chop.bak"}) {
        if (!fs::exists(folder / name)) continue;
        std::string text = ReadText(folder / name);
        SaveData record;
        std::string error;
        if (!text.empty() && record.LoadFromJson(text, &error)) {
            out = record;
            from = name;
            return true;
        }
        // Only a temporary file may be cut short (the kill came while it was written).
        if (std::string(name) != "save.chop.tmp") {
            from = std::string(name) + " is damaged: " + (text.empty() ? "empty" : error);
            return false;
        }
    }
    from = "no save file";
    return false;
}

int OwnedSkins(const SaveData& s) {
    return int(std::count(s.SkinDatas.begin(), s.SkinDatas.end(), true));
}

TEST(CrashKillTest, RandomKillsNeverCostWrittenProgressOrDamageFiles) {
    const int kills = EnvInt("RAGDROP_CRASH_KILLS", 50);
    const auto budget = std::chrono::seconds(EnvInt("RAGDROP_CRASH_SECONDS", 300));
    fs::path dir = fs::temp_directory_path() / ("ragdrop-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    std::mt19937 random(20261225);
    // Most kills land in play, some in start-up and some in the first save.
    std::uniform_int_distribution<int> delayMs(30, 1500);

    SaveData last;
    bool haveLast = false;
    int killed = 0, runs = 0;
    const auto start = std::chrono::steady_clock::now();
    while (killed < kills && std::chrono::steady_clock::now() - start < budget) {
        ++runs;
        test::ChildProgram run(RAGDROP_BINARY,
                               {"--headless", "--autoplay", "--levels", "100000", "--seed",
                                std::to_string(runs), "--data-dir", data.string()},
                               (dir / "stderr.txt").string());
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        bool endedByItself = run.Ended();
        run.Kill();
        int status = run.Wait();
        if (endedByItself) {
            std::vector<std::string> lines = run.StderrLines();
            FAIL() << "run " << runs << " ended by itself with status " << status << ": "
                   << (lines.empty() ? "" : lines.back());
        }
        ASSERT_EQ(status, -SIGKILL);
        ++killed;

        SaveData record;
        std::string from;
        if (!RecordOnDisk(data, record, from)) {
            // Killed before the first save: there is nothing to lose yet.
            ASSERT_FALSE(haveLast) << "after kill " << killed << ": " << from;
            continue;
        }
        if (haveLast) {
            EXPECT_GE(record.Level, last.Level) << "after kill " << killed << " (" << from << ")";
            // Gems are spent only on skins, which the record then owns.
            if (OwnedSkins(record) <= OwnedSkins(last)) {
                EXPECT_GE(record.Gem, last.Gem) << "after kill " << killed << " (" << from << ")";
            }
        }
        last = record;
        haveLast = true;

        if (fs::exists(data / "prefs.json")) {
            nlohmann::json prefs = nlohmann::json::parse(ReadText(data / "prefs.json"), nullptr, false);
            EXPECT_TRUE(prefs.is_object()) << "prefs.json after kill " << killed;
        }
        if (fs::exists(data / "analytics.jsonl")) {
            std::istringstream lines(ReadText(data / "analytics.jsonl"));
            int n = 0;
            for (std::string line; std::getline(lines, line); ++n) {
                nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
                ASSERT_TRUE(event.is_object() && event.contains("event"))
                    << "analytics.jsonl line " << n + 1 << " after kill " << killed << ": " << line;
            }
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GE(killed, kills) << "the time budget ran out";
    EXPECT_TRUE(haveLast) << "no run got as far as a save";
    RecordProperty("kills", killed);
    RecordProperty("level", last.Level);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rd
