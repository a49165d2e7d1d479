// data/spin.json and data/daily_rewards.json: the shipped files load into what the panels
// expect, and a bad value stops start-up naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/GameData.h"
#include "scenes/GameSetup.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// A plain TEST, because loading the data needs no running engine.
TEST(RewardData, TheShippedSpinAndDailyTablesLoad) {
    GameData data = GameData::Load(GameSetup::DefaultDataFolder());
    const SpinData& spin = data.spin;
    ASSERT_EQ(spin.slots.size(), 6u);
    // Six slots of 60 degrees fill the circle, the rule that the seven-slot row below breaks.
    EXPECT_FLOAT_EQ(spin.anglePerItem, 60.0f);
    EXPECT_FLOAT_EQ(spin.spinTime, 5.0f);
    // The wheel's first skin slot is slot 1 (the group-0 skin); every skin slot has coins to fall back on.
    EXPECT_EQ(spin.slots[1].type, TypeSpinReward::Skin);
    for (const SpinSlotData& slot : spin.slots) EXPECT_GT(slot.coins, 0);
    // The curve must run from 0 at time 0 to 1 at time 1, so that a spin starts at rest position
    // and ends exactly on its target.
    AnimationCurve curve(spin.curve);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1.0f);
    ASSERT_FALSE(spin.milestones.empty());
    ASSERT_EQ(data.dailyRewards.size(), 7u);
    // Days count from 0 and equal their index, so the seven entries are days 0 to 6.
    for (size_t i = 0; i < data.dailyRewards.size(); ++i) EXPECT_EQ(data.dailyRewards[i].day, int32_t(i));
}

// An edit to one reward file and the start of the error it must cause; name also serves as the
// test's name.
struct BadReward {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* message;
    bool everywhere = false;  ///< replace every occurrence
};

class BadRewardData : public test::EngineFixture, public ::testing::WithParamInterface<BadReward> {};

// Copies the shipped folder, edits one file in it and expects RegisterScenes to refuse the copy.
TEST_P(BadRewardData, StopsStartUpNamingTheFileAndTheField) {
    const BadReward& c = GetParam();
    fs::path folder = dataDir / "data";
    fs::copy(GameSetup::DefaultDataFolder(), folder, fs::copy_options::recursive);
    std::string text;
    {
        // The inner scope closes the input file before the same path is opened for writing below.
        std::ifstream in(folder / c.file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string from = c.from, to = c.to;
    size_t at = text.find(from);
    // Fatal, so a row whose text is no longer in the shipped file stops here and does not go on to
    // load an unedited copy.
    ASSERT_NE(at, std::string::npos) << from;
    // The search resumes behind the inserted text. EveryWeightZero needs this, since its
    // replacement contains "Weight": again and would otherwise be found and replaced without end.
    // Without the everywhere flag the loop ends after one pass.
    for (; at != std::string::npos; at = c.everywhere ? text.find(from, at + to.size()) : std::string::npos)
        text.replace(at, from.size(), to);
    std::ofstream(folder / c.file, std::ios::trunc) << text;
    std::string error;
    EXPECT_FALSE(GameSetup::RegisterScenes(folder.string(), &error));
    // Only the start is compared, so a row may leave out the end of a long message.
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << error;
}

// SevenSlotsOnASixSlotWheel adds a slot but keeps the angle, so 7 × 60 gives 420 degrees and not
// 360. EveryWeightZero moves each old weight to a spare key, which leaves the file valid JSON with
// a total weight of 0. NegativeDailyMoney only puts a minus sign before the number, so it works
// whatever the shipped count is.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRewardData,
    ::testing::Values(
        BadReward{"NegativeWeight", "spin.json", "\"Weight\": 30", "\"Weight\": -1",
                  "spin.json: field \"Slots[0].Weight\": expected an integer from 0 to 1000000"},
        BadReward{"EveryWeightZero", "spin.json", "\"Weight\": ", "\"Weight\": 0, \"Was\": ",
                  "spin.json: field \"Slots\": needs a slot with a weight above 0", true},
        BadReward{"SevenSlotsOnASixSlotWheel", "spin.json", "\"Slots\": [",
                  "\"Slots\": [{\"Type\": \"Coin\", \"Coin\": 5, \"Weight\": 1},",
                  "spin.json: field \"Slots\": the slots times AnglePerItem must make 360 degrees"},
        BadReward{"CurveKeysOutOfOrder", "spin.json", "{\"time\": 1,", "{\"time\": 0,",
                  "spin.json: field \"Curve[1].time\": keys must be in increasing time"},
        BadReward{"MilestoneSkinUnknown", "spin.json", "\"IDItem\": \"Thor\"", "\"IDItem\": \"Zeus\"",
                  "spin.json: field \"Milestones[2].Reward.IDItem\": \"Zeus\" is not a known name"},
        BadReward{"DaysOutOfOrder", "daily_rewards.json", "\"Day\": 1,", "\"Day\": 2,",
                  "daily_rewards.json: field \"Days[1].Day\": days must be numbered 0, 1"},
        BadReward{"NegativeDailyMoney", "daily_rewards.json",
                  "\"Day\": 0, \"Count\": ", "\"Day\": 0, \"Count\": -",
                  "daily_rewards.json: field \"Days[0].Count\": expected an integer from 0 to 1000000000"}),
    [](const ::testing::TestParamInfo<BadReward>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
