// Many levels in one run: the live counts the program traces at each level (memory, engine
// objects, tweens, coroutines, pool members, audio vault entries, event subscriptions) level off
// instead of growing with the number of levels played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "support/ChildProgram.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

TEST(SoakTest, LiveCountsDoNotGrowWithTheLevelsPlayed) {
    const char* env = std::getenv("RAGDROP_SOAK_LEVELS");
    const int levels = env && *env ? std::max(12, std::atoi(env)) : 200;
    fs::path dir = fs::temp_directory_path() / ("ragdrop-soak-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    test::ChildProgram run(RAGDROP_BINARY,
                           {"--headless", "--autoplay", "--levels", std::to_string(levels), "--seed", "7",
                            "--data-dir", (dir / "data").string(), "--trace", (dir / "trace.jsonl").string()},
                           (dir / "stderr.txt").string());
    ASSERT_EQ(run.Wait(), 0) << (run.StderrLines().empty() ? "" : run.StderrLines().back());

    std::map<std::string, std::vector<double>> series;
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        if (line.find("\"ev\":\"live\"") == std::string::npos) continue;
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(e.is_object()) << line;
        for (const char* key : {"rss_kb", "objects", "tweens", "coroutines", "pool_members", "vault",
                                "subscriptions", "game_listeners"})
            series[key].push_back(e.at(key).get<double>());
    }
    ASSERT_GE(series["objects"].size(), size_t(levels)) << "one sample a level";

    // The first levels warm caches and pools; after them, the later half may not rise above the
    // earlier half by more than a small margin (levels differ in size; memory: allocator slack).
    for (const auto& [key, values] : series) {
        const size_t warm = 4, mid = warm + (values.size() - warm) / 2;
        double early = *std::max_element(values.begin() + warm, values.begin() + mid);
        double late = *std::max_element(values.begin() + mid, values.end());
        double margin = key == "rss_kb" ? 16 * 1024 : std::max(4.0, early * 0.05);
        EXPECT_LE(late, early + margin) << key << " grows: at most " << early << " in levels " << warm << "-"
                                        << mid << ", " << late << " later";
        RecordProperty(key + "_early", int(early));
        RecordProperty(key + "_late", int(late));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rd
