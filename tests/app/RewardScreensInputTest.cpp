// Runs the real program headless with scripted taps through the daily reward and the lucky
// spin, as a new player would, and reads the save, the preferences and the trace.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rd {
namespace {

namespace fs = std::filesystem;

// Reference pixels of the buttons (1080 × 1920, origin bottom-left).
constexpr float kDailyClaimX = 540, kDailyClaimY = 365;
constexpr float kHomeSpinX = 130, kHomeSpinY = 1210;
constexpr float kFreeSpinX = 315, kFreeSpinY = 455;
constexpr float kSpinCloseX = 1005, kSpinCloseY = 1685;

std::string Tap(double t, float x, float y) {
    std::ostringstream s;
    s << R"({"t":)" << t << R"(,"type":"down","x":)" << x << R"(,"y":)" << y << "},"
      << R"({"t":)" << t + 0.1 << R"(,"type":"up","x":)" << x << R"(,"y":)" << y << "}";
    return s.str();
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path.string());
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(RewardScreensInput, ANewPlayerClaimsDayOneThenSpinsTheWheelAndClosesItMidTurn) {
    fs::path dir = fs::temp_directory_path() / ("ragdrop-rewards-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The plain claim appears 3 s after the lobby opens the panel; the close comes mid-turn.
    std::string script = "[" + Tap(3.5, kDailyClaimX, kDailyClaimY) + "," + Tap(5.0, kHomeSpinX, kHomeSpinY) +
                         "," + Tap(6.5, kFreeSpinX, kFreeSpinY) + "," + Tap(8.5, kSpinCloseX, kSpinCloseY) +
                         "]";
    std::ofstream((dir / "input.json").string()) << script;
    std::string cmd = std::string(RAGDROP_BINARY) + " --headless --seed 3 --data-dir " +
                      (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string() + " --input " +
                      (dir / "input.json").string() + " --seconds 10 > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::vector<std::string> events;
    std::vector<int64_t> money;
    std::ifstream in((dir / "trace.jsonl").string());
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        std::string ev = j["ev"];
        if (ev == "panel_show" || ev == "panel_hide")
            events.push_back(ev + " " + j["panel"].get<std::string>());
        if (ev == "sfx") events.push_back("sfx " + j["sound"].get<std::string>());
        if (ev == "money") money.push_back(j["value"].get<int64_t>());
    }
    auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    ASSERT_LT(size_t(at("sfx SFX_Claim_DailyReward")), events.size());
    ASSERT_LT(size_t(at("panel_show PanelSpin")), events.size());
    ASSERT_LT(size_t(at("sfx SFX_RewardLuckySpin")), events.size());
    EXPECT_LT(at("panel_hide PanelDailyReward"), at("panel_show PanelSpin"));
    EXPECT_LT(at("sfx SFX_LuckySpin"), at("sfx SFX_RewardLuckySpin"));

    nlohmann::json prefs = ReadJson(dir / "data" / "prefs.json");
    EXPECT_EQ(prefs["CurrenRewardDay"], 1);
    EXPECT_TRUE(prefs["DayClaimDailyReward"].is_string());
    nlohmann::json save = ReadJson(dir / "data" / "save.chop");
    EXPECT_EQ(save["CountSpin"], 1);
    // Day one paid its reward from the table the program reads; the spin paid coins or a skin.
    const int64_t dayOne =
        ReadJson(fs::path(RAGDROP_SOURCE_DATA_DIR) / "daily_rewards.json")["Days"][0]["Count"].get<int64_t>();
    ASSERT_FALSE(money.empty());
    EXPECT_EQ(money.front(), dayOne);
    int skins = 0;
    for (bool owned : save["SkinDatas"]) skins += owned;
    EXPECT_TRUE(save["Gem"].get<int64_t>() > dayOne || skins == 2) << save.dump();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rd
