/*
 * Checks a set of static game helpers: short money texts, the name list, generated names, percent
 * rolls, layer masks and touches over the UI. The pure functions are tested without an engine,
 * while the last two groups need game objects or the input path and use a fixture. Random results
 * are tested by their form or by their frequency over many draws. The touch test replaces the
 * input through hooks, which are static and so are cleared after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

struct MoneyCase {
    int64_t value;
    const char* text;
};

// GoogleTest finds this overload by the argument's type and uses it to show the case when a test
// fails.
void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.value << " -> " << c.text;
}

class MoneyTextTest : public ::testing::TestWithParam<MoneyCase> {};

// Zero and negative amounts read as 0. The largest value shows the single precision at work: near
// 9.2 billion neighbouring floats lie 1024 apart, so 9223372036.85 becomes 9223371776.
TEST_P(MoneyTextTest, ConvertMoneyToTextGivesTheShortText) {
    EXPECT_EQ(UtilGame::ConvertMoneyToText(GetParam().value), GetParam().text);
}

// 1250 / 1000 is exactly 1.25 and rounds to even (1.2); 1.35 in single precision lies just above
// the half (1.4); 1.05 lies just below it (1). The suffix is chosen before rounding (1000K).
INSTANTIATE_TEST_SUITE_P(Values, MoneyTextTest,
                         ::testing::Values(MoneyCase{0, "0"}, MoneyCase{-5, "0"}, MoneyCase{INT64_MIN, "0"},
                                           MoneyCase{1, "1"}, MoneyCase{999, "999"}, MoneyCase{1000, "1K"},
                                           MoneyCase{1500, "1.5K"}, MoneyCase{1250, "1.2K"},
                                           MoneyCase{1350, "1.4K"}, MoneyCase{1050, "1K"},
                                           MoneyCase{999999, "1000K"}, MoneyCase{1000000, "1M"},
                                           MoneyCase{2500000, "2.5M"}, MoneyCase{2500000000, "2.5B"},
                                           MoneyCase{1000000000, "1B"}, MoneyCase{INT64_MAX, "9223371776B"}),
                         [](const auto& info) {
                             std::string name = std::to_string(info.param.value);
                             // Test names may not contain a minus sign, so -5 becomes Ofm5.
                             std::replace(name.begin(), name.end(), '-', 'm');
                             return "Of" + name;
                         });

TEST(UtilGameTest, NamesHoldBoysThenGirlsWithRowanInEachHalf) {
    const auto& names = UtilGame::NAMES;
    // Indexes 0 to 140 hold the 141 boys' names and 141 to 256 the 116 girls' names. The checks on
    // both sides of that border catch an entry lost or added in either half.
    ASSERT_EQ(names.size(), 257u);
    EXPECT_EQ(names[0], "Jack");
    EXPECT_EQ(names[9], "Rory");
    EXPECT_EQ(names[140], "Conor");
    EXPECT_EQ(names[136], "Fergus");
    EXPECT_EQ(names[141], "Olivia");
    EXPECT_EQ(names[148], "Grace");
    EXPECT_EQ(names[256], "Sarah");
    EXPECT_EQ(names[250], "Lucia");
    // Counts in a half-open range, so 141 can end the first half and begin the second without
    // being counted twice.
    auto rowan = [&](size_t from, size_t to) {
        return std::count(names.begin() + from, names.begin() + to, "Rowan");
    };
    EXPECT_EQ(rowan(0, 141), 1);
    EXPECT_EQ(rowan(141, 257), 1);
    std::set<std::string_view> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), 256u);  // every other name once
    for (std::string_view n : names) {
        ASSERT_FALSE(n.empty());
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(n[0]))) << n;
    }
}

/// Splits a generated name into its consonant-vowel pairs.
std::vector<std::string> Pairs(const std::string& name) {
    // The first match wins, so sh must stand before s: otherwise "sha" would give s, and the h
    // after it is no vowel.
    static const std::vector<std::string> consonants = {"sh", "zh", "b", "c", "d", "f", "g",
                                                        "h",  "j",  "k", "l", "m", "n", "p",
                                                        "q",  "r",  "s", "t", "v", "w", "x"};
    // For the same reason ae stands before a; an e left over would be no consonant.
    static const std::vector<std::string> vowels = {"ae", "a", "e", "i", "o", "u", "y"};
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Greedy with backtracking over "ae": a pair is consonant then vowel.
    std::vector<std::string> pairs;
    size_t at = 0;
    while (at < lower.size()) {
        std::string consonant;
        for (const std::string& c : consonants)
            if (lower.compare(at, c.size(), c) == 0) {
                consonant = c;
                break;
            }
        // An empty result means the name does not split into pairs. Since each test case expects
        // at least one pair, it fails there.
        if (consonant.empty()) return {};
        at += consonant.size();
        std::string vowel;
        // If the name ends in a consonant, the position equals the length. compare accepts that
        // and matches no vowel, so the name is refused.
        for (const std::string& v : vowels)
            if (lower.compare(at, v.size(), v) == 0) {
                vowel = v;
                break;
            }
        if (vowel.empty()) return {};
        at += vowel.size();
        pairs.push_back(consonant + vowel);
    }
    return pairs;
}

TEST(UtilGameTest, GenerateNameGivesPairsForTheLength) {
    // The number of pairs is half the length rounded up, and at least one: 5 gives 3, 9 gives 5,
    // and -1 gives 1.
    const std::pair<int, size_t> cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 2},
                                            {4, 2},  {5, 3}, {6, 3}, {9, 5}};
    for (auto [len, pairs] : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            std::string name = UtilGame::GenerateName(len);
            ASSERT_EQ(Pairs(name).size(), pairs) << "len " << len << ": " << name;
            // The first consonant is in capitals, both letters of sh/zh; the rest is lower case.
            size_t capitals = (name.rfind("SH", 0) == 0 || name.rfind("ZH", 0) == 0) ? 2 : 1;
            for (size_t i = 0; i < name.size(); ++i)
                EXPECT_EQ(bool(std::isupper(static_cast<unsigned char>(name[i]))), i < capitals) << name;
        }
    }
}

TEST(UtilGameTest, GetRandomIsAPercentRoll) {
    // A fixed seed makes the count the same on each run. At 30% of 10000 rolls the mean is 3000
    // and the standard deviation about 46, so a tolerance of 200 is more than four deviations
    // wide.
    Random::InitState(3);
    int hits30 = 0;
    for (int i = 0; i < 10000; ++i) {
        // Chances of 0 or less must never hit and chances of 100 or more must never miss, so these
        // are checked on each of the rolls.
        EXPECT_FALSE(UtilGame::GetRandom(0));
        EXPECT_FALSE(UtilGame::GetRandom(-10));
        EXPECT_TRUE(UtilGame::GetRandom(100));
        EXPECT_TRUE(UtilGame::GetRandom(250));
        hits30 += UtilGame::GetRandom(30);
    }
    EXPECT_NEAR(hits30, 3000, 200);
}

class UtilGameEngineTest : public test::EngineFixture {
protected:
    void TearDown() override {
        // The hooks hold references to locals of the test body, which are gone by now; a later
        // call through them would read dead memory.
        UtilGame::touchHooks = {};
        EngineFixture::TearDown();
    }
};

TEST_F(UtilGameEngineTest, IsInLayerMaskIsFalseForLayer31WithEveryMask) {
    GameObject* go = GameObject::Create("bone");
    for (int layer = 0; layer < 32; ++layer) {
        go->SetLayer(layer);
        // A mask of -1 has all 32 bits set, yet layer 31 must still read as outside it.
        EXPECT_EQ(UtilGame::IsInLayerMask(*go, -1), layer < 31) << "layer " << layer;
        // The shift is done unsigned, so that bit 31 can be formed before the value is turned into
        // a signed mask.
        EXPECT_EQ(UtilGame::IsInLayerMask(*go, int32_t(uint32_t(1) << layer)), layer < 31)
            << "layer " << layer;
        EXPECT_FALSE(UtilGame::IsInLayerMask(*go, 0));
    }
    go->SetLayer(3);
    EXPECT_FALSE(UtilGame::IsInLayerMask(*go, 1 << 4));
}

TEST_F(UtilGameEngineTest, CheckTouchUIScansTouchesInOrderUntilTheFirstHit) {
    EXPECT_FALSE(UtilGame::CheckTouchUI());  // no input system yet: no touch
    std::vector<int> fingers = {4, 7, 9};
    std::vector<int> asked;
    UtilGame::touchHooks.touchCount = [&] { return int(fingers.size()); };
    // The hook is given the touch's index and returns the finger's id, and the UI is asked about
    // the id.
    UtilGame::touchHooks.fingerId = [&](int i) { return fingers[size_t(i)]; };
    UtilGame::touchHooks.isOverUI = [&](int finger) {
        asked.push_back(finger);
        return finger == 7 || finger == 9;
    };
    EXPECT_TRUE(UtilGame::CheckTouchUI());
    // Finger 9 is over the UI too, but the scan stopped at 7 and never asked about it.
    EXPECT_EQ(asked, (std::vector<int>{4, 7}));
    // The hooks capture the list by reference, so this change reaches them without setting them
    // again.
    fingers = {4};
    EXPECT_FALSE(UtilGame::CheckTouchUI());
    fingers.clear();
    EXPECT_FALSE(UtilGame::CheckTouchUI());
}

}  // namespace
}  // namespace rd
