// The built program with the autoplay bot, read through its trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "support/EngineFixture.h"

namespace rd {
namespace {

// Each test starts the program as a separate process through Run and can judge it only by what it
// leaves behind: exit status, console text, trace and save file.
class AutoPlayTest : public test::EngineFixture {
protected:
    // Blocks until the program ends, then fills `status` and `output` and returns the trace, one
    // JSON object per line in the order written. A trace that was never created gives an empty
    // vector.
    std::vector<nlohmann::json> Run(const std::string& args) {
        std::string trace = DataPath("trace.jsonl");
        std::string command = std::string(RAGDROP_BINARY) + " --headless --autoplay --data-dir " +
                              dataDir.string() + " --trace " + trace + " " + args + " >" +
                              DataPath("out.txt") + " 2>&1";
        // This is the raw result of system(), not an exit code; zero still means a normal exit
        // with code 0, which is all the tests compare it with.
        status = std::system(command.c_str());
        std::ifstream log(DataPath("out.txt"));
        output.assign(std::istreambuf_iterator<char>(log), {});
        std::vector<nlohmann::json> lines;
        std::ifstream in(trace);
        // A malformed line makes parse throw, which fails the test.
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    int status = -1;
    std::string output;  ///< what the program printed
};

TEST_F(AutoPlayTest, TheBotWinsTheRequestedLevelsThenTheProgramEnds) {
    std::vector<nlohmann::json> trace = Run("--levels 2 --seed 1 --seconds 300");
    EXPECT_EQ(status, 0);
    std::vector<std::string> flow;
    // Dropping the other events lets the comparison below check the exact order and number of
    // falls, endings and wins.
    for (const auto& e : trace)
        if (e["ev"] == "fall_start" || e["ev"] == "end_game" || e["ev"] == "win") flow.push_back(e["ev"]);
    EXPECT_EQ(flow,
              (std::vector<std::string>{"fall_start", "end_game", "win", "fall_start", "end_game", "win"}));
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(trace.empty());
    EXPECT_LT(trace.back()["t"].get<double>(), 300.0) << "ended by --levels, not by --seconds";
    // A clean run of a traced game reports nothing as an error, not even on its first frame.
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    int breaks = 0;
    // The comparison adds 1 for a break and 0 otherwise. The total is over both levels, not per
    // level.
    for (const auto& e : trace) breaks += e["ev"] == "bone_break";
    EXPECT_GE(breaks, 2);
}

// Walks the trace once as a small ledger: the latest tap explains the events after it, and the
// sums are then reconciled with the save file.
TEST_F(AutoPlayTest, TheBotGoesRoundTheWholeLoopOnlyByTapping) {
    std::vector<nlohmann::json> trace = Run("--levels 8 --seed 3 --seconds 1500");
    ASSERT_EQ(status, 0);
    std::ifstream saveFile(DataPath("save.chop"));
    nlohmann::json save = nlohmann::json::parse(saveFile);

    // The shop's prices, from the catalogue the program reads.
    std::set<int64_t> goldPrices;
    std::ifstream skinsFile(std::string(RAGDROP_SOURCE_DATA_DIR) + "/skins.json");
    const nlohmann::json catalogue = nlohmann::json::parse(skinsFile);
    for (const auto& skin : catalogue["Skins"])
        if (skin["IsUnlockByGold"].get<bool>()) goldPrices.insert(skin["GoldUnlock"].get<int64_t>());
    // With no prices loaded, a purchase below would fail for the wrong reason.
    ASSERT_FALSE(goldPrices.empty());

    std::string lastTap;
    int levelLoads = 0, normalWins = 0, boards = 0, bestDeals = 0, winsSoFar = 0, breaks = 0, buys = 0;
    int64_t money = 0, paid = 0, spent = 0;
    int32_t collected = 0;
    bool afterWin = false;
    for (const auto& e : trace) {
        const std::string ev = e["ev"];
        // Kept until the next tap, so a later load or money change is judged by the button that
        // led to it.
        if (ev == "tap") lastTap = e["button"];
        // Watching a fall again is the player's choice, never the bot's.
        if (ev == "tap") {
            EXPECT_TRUE(lastTap != "Replay" && lastTap != "Replays") << lastTap;
        }
        if (ev == "bone_break") ++breaks;
        // The event carries the level's running total, so it replaces the old value and is not
        // added.
        if (ev == "bone_break" || ev == "door") collected = e["money_collect"];
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        if (ev == "scene_loaded" && e["name"].get<std::string>().rfind("Level_", 0) == 0) {
            // Every level after the first is reached by a tap on the screen that was shown.
            if (levelLoads++ > 0) {
                EXPECT_TRUE(lastTap == "Next" || lastTap == "NoThanks" || lastTap == "GetSkin" ||
                            lastTap == "Collect")
                    << "level " << levelLoads << " loaded after a tap on " << lastTap;
            }
            // A new level starts with nothing collected, and money may not change again as a level
            // reward until its win.
            collected = 0;
            afterWin = false;
        }
        if (ev == "win") {
            ++winsSoFar;
            afterWin = true;
            if (!e["bonus"].get<bool>()) ++normalWins;
        }
        if (ev == "panel_show" && e["panel"] == "PanelLeaderBoard") ++boards;
        if (ev == "panel_show" && e["panel"] == "PanelBestDeal") {
            ++bestDeals;
            // With eight wins the deal is due after the fourth and the eighth, hence the count of
            // two at the end.
            EXPECT_EQ(winsSoFar % 4, 0) << "the best deal follows every fourth level";
        }
        if (ev == "money") {
            // The event holds the new balance, so the change is its difference from the previous
            // one, counting from 0. A balance going from 5000 to 2000 gives -3000.
            int64_t delta = e["value"].get<int64_t>() - money;
            money = e["value"];
            if (lastTap == "Buy") {
                // A purchase lowers the balance, so the negated change must be a catalogue price.
                EXPECT_TRUE(goldPrices.count(-delta)) << delta;
                // Subtracting a negative change makes `spent` grow: -3000 adds 3000.
                spent -= delta;
                ++buys;
            } else if (lastTap == "Claim" || lastTap == "ClaimX2" || lastTap == "FreeSpin" ||
                       lastTap == "WatchAdsSpin") {
                EXPECT_GT(delta, 0) << "daily reward or spin after " << lastTap;
                paid += delta;
            } else {
                ASSERT_TRUE(afterWin) << "money changed outside a reward: " << delta << " after " << lastTap;
                if (lastTap == "NoThanks") {
                    // Declining the multiplier pays exactly what the level collected.
                    EXPECT_EQ(delta, collected);
                }
                if (lastTap == "Collect") {
                    // The accepted multipliers are 2, 3, 4, 5 and 10: 120 collected may pay 240 or
                    // 1200, but not 720.
                    EXPECT_TRUE(delta == 2 * collected || delta == 3 * collected || delta == 4 * collected ||
                                delta == 5 * collected || delta == 10 * collected)
                        << delta << " for " << collected;
                }
                paid += delta;
            }
        }
    }
    EXPECT_EQ(winsSoFar, 8);
    EXPECT_EQ(boards, normalWins) << "the leaderboard after each normal win";
    EXPECT_EQ(bestDeals, 2);
    EXPECT_GT(paid, 0);
    // Ties the trace to the save: a balance change that was not traced would break this equality.
    EXPECT_EQ(save["Gem"].get<int64_t>(), paid - spent);
    EXPECT_GT(breaks, 0);
    // The rank counts down from 1000, so 12 breaks must leave 988.
    EXPECT_EQ(save["PlayerRank"]["rank"].get<int>(), 1000 - breaks) << "one place per break";
    int owned = 0;
    for (bool o : save["SkinDatas"]) owned += o;
    EXPECT_GE(owned, 2) << "a skin bought or given";
    // A lower bound, because skins can also be gained without buying; the 1 is a skin owned
    // besides the purchases.
    EXPECT_GE(owned, 1 + buys) << "every purchase is owned";
}

}  // namespace
}  // namespace rd
