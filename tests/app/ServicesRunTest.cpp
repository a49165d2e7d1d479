// The built program's outside services, read through analytics.jsonl and the trace.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace rd {
namespace {

// One remote setting and the ad network it must lead to. The latest time comes before the
// earliest, so the initialisers below read "10.1, 9.99".
struct NetworkCase {
    const char* name;
    const char* remoteConfig;  ///< remote_config.json, or null for none
    const char* manager;       ///< the one ad manager initialised
    double latestAt;           ///< game seconds by which it is initialised
    double earliestAt;
};

// GoogleTest finds this by overload and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const NetworkCase& c, std::ostream* os) {
    *os << c.name;
}

class ServicesRun : public test::EngineFixture, public ::testing::WithParamInterface<NetworkCase> {
protected:
    // Parses a file with one JSON value a line. A broken line fails the test but is left out of
    // the result, so the caller sees only parsed values. A missing file gives an empty list.
    std::vector<nlohmann::json> ReadLines(const std::string& name) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(DataPath(name));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << name << ": " << line;
            if (!j.is_discarded()) lines.push_back(j);
        }
        return lines;
    }
};

TEST_P(ServicesRun, OneLevelLogsItsEventsAndStartsOneAdNetwork) {
    const NetworkCase& c = GetParam();
    // The file must exist before the program starts. Without a setting it is not created at all,
    // which is a different case from an empty file.
    if (c.remoteConfig) std::ofstream(DataPath("remote_config.json")) << c.remoteConfig;
    std::string command = std::string(RAGDROP_BINARY) +
                          " --headless --autoplay --levels 1 --seed 1 --data-dir " + dataDir.string() +
                          " --trace " + DataPath("trace.jsonl") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<std::string> events;
    for (const auto& line : ReadLines("analytics.jsonl")) {
        // An analytics line holds exactly these two fields; a third one fails the test as well.
        EXPECT_TRUE(line["time"].is_number() && line["event"].is_string() && line.size() == 2) << line.dump();
        events.push_back(line.value("event", ""));
    }
    // The start first, then the level's play (a lobby reward claimed before Play may come between);
    // the win screen's events follow.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "app_open");
    auto play = std::find(events.begin(), events.end(), "game_play_level1");
    // The event must be found before play + 1 is formed, as stepping past the end is not allowed.
    // The next check makes sure that there is an event to read there.
    ASSERT_NE(play, events.end());
    ASSERT_NE(play + 1, events.end());
    EXPECT_EQ(*(play + 1), "play_char_Builder");

    std::vector<nlohmann::json> inits;
    for (const auto& line : ReadLines("trace.jsonl"))
        if (line["ev"] == "ads_init") inits.push_back(line);
    // Counted over the whole run, so a second network that starts later fails the test too.
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0]["manager"], c.manager);
    // Without remote settings the default network must start between 9.99 and 10.1 game seconds,
    // so starting at once is as wrong as starting late. With a remote choice, any time up to 10
    // seconds passes.
    EXPECT_LE(inits[0]["t"].get<double>(), c.latestAt);
    EXPECT_GE(inits[0]["t"].get<double>(), c.earliestAt);
}

INSTANTIATE_TEST_SUITE_P(Networks, ServicesRun,
                         ::testing::Values(NetworkCase{"NoRemoteSettings", nullptr, "DefaultAdsManager", 10.1,
                                                       9.99},
                                           NetworkCase{"RemoteAlternate", R"({"NetworkUse": 1})",
                                                       "AlternateAdsManager", 10.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
