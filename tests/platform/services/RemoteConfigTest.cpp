/*
 * Checks how a remote config value's text is read as a 64-bit integer, with one named case for
 * each kind of text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/services/RemoteConfig.h"

namespace rd {
namespace {

struct LongCase {
    const char* name;
    const char* text;
    int64_t value;
};

// GoogleTest finds this by the argument's namespace and prints the case name in place of raw
// bytes.
void PrintTo(const LongCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteLongValue : public ::testing::TestWithParam<LongCase> {};

TEST_P(RemoteLongValue, ReadsTheTextAsA64BitInteger) {
    EXPECT_EQ(RemoteConfig::Value{GetParam().text}.LongValue(), GetParam().value);
}

// 4294967298 is 2^32 + 2, so a 32-bit read would give 2. Numbers out of range stop at the nearest
// limit, and text that is not wholly a number gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteLongValue,
    ::testing::Values(LongCase{"Whole", "2", 2}, LongCase{"Negative", "-7", -7},
                      LongCase{"Beyond32Bits", "4294967298", 4294967298LL},
                      LongCase{"FractionTruncates", "2.9", 2}, LongCase{"NegativeFraction", "-2.9", -2},
                      LongCase{"Huge", "1e30", std::numeric_limits<int64_t>::max()},
                      LongCase{"HugeNegative", "-1e30", std::numeric_limits<int64_t>::min()},
                      LongCase{"Empty", "", 0}, LongCase{"Word", "true", 0},
                      LongCase{"TrailingText", "3 apples", 0}, LongCase{"NotANumber", "nan", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
