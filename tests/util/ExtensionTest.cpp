/*
 * Checks the enum name conversions, the in-place shuffle and the circle drawn from gizmo lines.
 * Enum values go to a name and back, and texts that are not exact names must be refused. The
 * shuffle tests seed the shared Random generator again to replay the same draws, so the seeding
 * must come right before the code it governs. The circle tests record lines through the static
 * Gizmos::lineHook, which the fixture sets before each test and clears afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/GameTypes.h"
#include "platform/core/Gizmos.h"
#include "support/ParamName.h"
#include "util/Extension.h"

namespace rd {
namespace {

// The value is what the out parameter must hold after the call; for a refused text that is None,
// not what it held before.
struct ParseCase {
    const char* text;
    bool parsed;
    TypeStateGame value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Failures then show the text instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TryParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TryParseTest, TryParseAcceptsOnlyADeclaredNameExactly) {
    // No case expects Playing or GameWin, so an out parameter left untouched, or filled from the
    // first argument, would fail.
    TypeStateGame out = TypeStateGame::Playing;  // overwritten whatever the text
    EXPECT_EQ(Extension::TryParse(TypeStateGame::GameWin, GetParam().text, out), GetParam().parsed);
    EXPECT_EQ(out, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, TryParseTest,
                         ::testing::Values(ParseCase{"Lobby", true, TypeStateGame::Lobby},
                                           ParseCase{"Pause", true, TypeStateGame::Pause},
                                           ParseCase{"None", true, TypeStateGame::None},
                                           ParseCase{"lobby", false, TypeStateGame::None},
                                           ParseCase{"1", false, TypeStateGame::None},
                                           ParseCase{" Lobby", false, TypeStateGame::None},
                                           ParseCase{"", false, TypeStateGame::None}),
                         [](const auto& info) {
                             // GoogleTest needs unique test names. The index keeps them apart even
                             // where texts such as "Lobby" and " Lobby" differ only in characters
                             // a name can't hold.
                             return std::to_string(info.index) + "_" + test::ParamName(info.param.text) +
                                    (info.param.parsed ? "_Parsed" : "_Refused");
                         });

TEST(EnumNamesTest, EveryDeclaredValueRoundTripsThroughItsName) {
    // The first argument serves only for its type. The values run from first to first + count - 1,
    // so TypeSound covers 10 to 28. An enumerator added at the end needs a higher count here, or
    // it goes unchecked.
    auto check = [](auto type, int first, int count) {
        using T = decltype(type);
        for (int v = first; v < first + count; ++v) {
            T parsed{};
            // The returned flag matters as well as the value: parsed starts at zero, so a failed
            // lookup of the value 0 would otherwise look right.
            ASSERT_TRUE(EnumFromName(EnumName(T(v)), parsed)) << v;
            EXPECT_EQ(parsed, T(v));
        }
    };
    check(TypeStateGame{}, 0, 6);
    check(TypeBone{}, 0, 11);
    check(TypeSkin{}, 0, 10);
    check(TypeLevel{}, 0, 2);
    check(TypeBonus{}, 0, 4);
    check(TypeSpinReward{}, 0, 2);
    check(TypeSound{}, 10, 19);
    check(TypeEffect{}, 0, 3);
    EXPECT_EQ(EnumName(TypeSound::SFX_LeadberBoard), "SFX_LeadberBoard");
    EXPECT_EQ(EnumName(TypeBone::Leg_Right_2), "Leg_Right_2");
    EXPECT_EQ(EnumName(TypeEffect::FX_Explosian_Dust), "FX_Explosian_Dust");
}

TEST(EnumNamesTest, AValueWithoutAnEnumeratorPrintsItsNumber) {
    // 9 lies just below the first sound, 10.
    EXPECT_EQ(EnumName(TypeSound(9)), "9");
    EXPECT_EQ(EnumName(TypeBone(-3)), "-3");
}

TEST(ExtensionTest, ShuffleSwapsEachIndexWithOneAtOrAfterIt) {
    Random::InitState(11);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    // Repeats the expected algorithm with the same seed: for 8 elements there are 7 draws, the
    // first from 0 to 7, the last 6 or 7. The last element has nothing left to swap with. A
    // shuffle that drew in another order or from another range would give a different list.
    for (size_t i = 0; i + 1 < expected.size(); ++i) {
        size_t j = size_t(Random::Range(int(i), int(expected.size())));
        std::swap(expected[i], expected[j]);
    }
    Random::InitState(11);
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    Extension::Shuffle(list);
    EXPECT_EQ(list, expected);
}

TEST(ExtensionTest, ShuffleLeavesShortListsAndDrawsNothing) {
    Random::InitState(5);
    std::vector<int> empty, one = {42};
    Extension::Shuffle(empty);
    Extension::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
    // Had either shuffle drawn a number, this would be the second of the sequence and differ from
    // the first one after seeding again.
    uint32_t next = Random::NextUInt();
    Random::InitState(5);
    EXPECT_EQ(next, Random::NextUInt());
}

TEST(ExtensionTest, ShuffleKeepsEveryElement) {
    std::vector<std::string> list = {"a", "b", "c", "d", "e"};
    Extension::Shuffle(list);
    // No seed is set, so the check must hold for whatever order comes out; sorting removes the
    // order and leaves lost or doubled elements to show.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

struct Line {
    Vector3 from, to;
    Color color;
};

class GizmosCircleTest : public ::testing::Test {
protected:
    std::vector<Line> lines;
    void SetUp() override {
        // The hook captures this fixture, so TearDown must clear it before the fixture is
        // destroyed, or a later draw would write to a dead object.
        Gizmos::lineHook = [this](const Vector3& a, const Vector3& b, const Color& c) {
            lines.push_back({a, b, c});
        };
    }
    void TearDown() override { Gizmos::lineHook = nullptr; }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
        EXPECT_NEAR(a.z, b.z, 1e-5);
    }
};

TEST_F(GizmosCircleTest, HorizontalCircleIsAHundredChordsAroundTheOffset) {
    const Vector3 offset(1, 2, 3);
    Extension::DrawGizmosCircle(nullptr, offset, 2.0f, Color(1, 0, 0, 1));
    ASSERT_EQ(lines.size(), 100u);
    for (size_t k = 0; k < lines.size(); ++k) {
        // Each chord spans 3.6 degrees, starting on the x axis. At k = 25 the angle is 90 degrees
        // and the point is (1, 2, 3) + (0, 0, 2) = (1, 2, 5); y stays at the offset's height.
        float a = float(k) * 2.0f * Mathf::PI / 100.0f;
        ExpectNear(lines[k].from, offset + Vector3(std::cos(a) * 2.0f, 0, std::sin(a) * 2.0f));
        // Each chord must start where the last one ended, so the circle has no gaps.
        if (k + 1 < lines.size()) ExpectNear(lines[k].to, lines[k + 1].from);
        EXPECT_EQ(lines[k].color, Color(1, 0, 0, 1));
    }
    ExpectNear(lines.back().to, lines.front().from);  // closed
}

TEST_F(GizmosCircleTest, RotatedCircleTurnsEachPointByTheRotation) {
    const Quaternion upright =
        glm::angleAxis(Mathf::PI / 2, Vector3(1, 0, 0));  // the x-z plane turns into x-y
    Extension::DrawGizmosCircle(nullptr, Vector3(0), upright, 1.0f, Color::White());
    ASSERT_EQ(lines.size(), 100u);
    ExpectNear(lines[0].from, Vector3(1, 0, 0));
    ExpectNear(lines[25].from, Vector3(0, -1, 0));  // (0, 0, 1) turned a quarter about x
}

TEST_F(GizmosCircleTest, GameBuildDrawsNothing) {
    // With no hook set, the draw has to check for one first, since calling an empty std::function
    // throws.
    Gizmos::lineHook = nullptr;
    Extension::DrawGizmosCircle(nullptr, Vector3(0), 1.0f, Color::White());
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace rd
