/*
 * Checks that integer arithmetic stops at the limits of its type, first in the Saturating
 * functions and then through a bonus door, which turns an incoming value into a new one. Door
 * results are also held at zero or above.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/EnumText.h"
#include "base/Saturating.h"
#include "level/DoorBonus.h"
#include "support/ParamName.h"

namespace rd {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Saturating, ClampsAtTheLimitsInsteadOfWrapping) {
    EXPECT_EQ(Saturating::Add(kMax, int32_t(1)), kMax);
    EXPECT_EQ(Saturating::Add(kMin, int32_t(-1)), kMin);
    EXPECT_EQ(Saturating::Sub(kMin, int32_t(1)), kMin);
    // 1,073,741,823 × 3 = 3,221,225,469, which is beyond the 32-bit limit.
    EXPECT_EQ(Saturating::Mul(kMax / 2, int32_t(3)), kMax);
    EXPECT_EQ(Saturating::Mul(kMax / 2, int32_t(-3)), kMin);
    // The true quotient is 2,147,483,648, one more than kMax; the built-in division is undefined
    // here, as it is for the zero divisor below.
    EXPECT_EQ(Saturating::Div(kMin, int32_t(-1)), kMax);
    EXPECT_EQ(Saturating::Div(int32_t(7), int32_t(0)), 0);
    EXPECT_EQ(Saturating::Add(int64_t(1) << 62, int64_t(1) << 62), std::numeric_limits<int64_t>::max());
}

struct Door {
    TypeBonus type;
    int32_t value;
    int32_t in;
    int32_t out;
};

class DoorArithmetic : public ::testing::TestWithParam<Door> {};

TEST_P(DoorArithmetic, NeverGoesBelowZeroOrWraps) {
    DoorBonus door;
    door._typeBonus = GetParam().type;
    door._value = GetParam().value;
    EXPECT_EQ(door.ProcessValue(GetParam().in), GetParam().out);
}

// 75 / 2 drops the fraction and gives 37, 20 - 30 stops at 0, and dividing by 0 gives 0.
// Subtracting kMin from 5 really adds, so it ends at kMax.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoorArithmetic,
    ::testing::Values(Door{TypeBonus::Multiple, 3, 50, 150}, Door{TypeBonus::Divide, 2, 75, 37},
                      Door{TypeBonus::Divide, 4, 7, 1}, Door{TypeBonus::Subtract, 30, 20, 0},
                      Door{TypeBonus::Add, 30, 0, 30}, Door{TypeBonus::Divide, 0, 75, 0},
                      Door{TypeBonus::Multiple, 4, kMax / 2, kMax}, Door{TypeBonus::Add, 10, kMax - 5, kMax},
                      Door{TypeBonus::Subtract, kMin, 5, kMax}),
    [](const auto& info) {
        // GoogleTest needs unique names, so type, value and input all go into them.
        return test::ParamName(NameOrNumber(info.param.type)) + "_" + test::NumberName(info.param.value) +
               "_On" + test::NumberName(info.param.in);
    });

}  // namespace
}  // namespace rd
