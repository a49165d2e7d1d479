// The built program with the autoplay bot, read through its trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace rd {
namespace {

class AutoPlayTest : public test::EngineFixture {
protected:
    std::vector<nlohmann::json> Run(const std::string& args) {
        std::string trace = DataPath("trace.jsonl");
        std::string command = std::string(RAGDROP_BINARY) + " --headless --autoplay --data-dir " +
                              dataDir.string() + " --trace " + trace + " " + args + " >/dev/null 2>&1";
        status = std::system(command.c_str());
        std::vector<nlohmann::json> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    int status = -1;
};

TEST_F(AutoPlayTest, TheBotWinsTheRequestedLevelsThenTheProgramEnds) {
    std::vector<nlohmann::json> trace = Run("--levels 2 --seed 1 --seconds 300");
    EXPECT_EQ(status, 0);
    std::vector<std::string> flow;
    for (const auto& e : trace)
        if (e["ev"] == "fall_start" || e["ev"] == "end_game" || e["ev"] == "win") flow.push_back(e["ev"]);
    EXPECT_EQ(flow,
              (std::vector<std::string>{"fall_start", "end_game", "win", "fall_start", "end_game", "win"}));
    ASSERT_FALSE(trace.empty());
    EXPECT_LT(trace.back()["t"].get<double>(), 300.0) << "ended by --levels, not by --seconds";
    int breaks = 0;
    for (const auto& e : trace) breaks += e["ev"] == "bone_break";
    EXPECT_GE(breaks, 2);
}

}  // namespace
}  // namespace rd
