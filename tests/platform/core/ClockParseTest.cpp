// Dates read from files (remote config, preferences) come from outside: text that names no
// representable moment is refused, never turned into an overflowing time point.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "support/ParamName.h"

namespace rd {
namespace {

struct DateText {
    const char* text;
    bool valid;
};

class ClockParse : public ::testing::TestWithParam<DateText> {};

TEST_P(ClockParse, AcceptsOnlyRepresentableDates) {
    EXPECT_EQ(Clock::Parse(GetParam().text).has_value(), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Dates, ClockParse,
    ::testing::Values(DateText{"2026-12-25 12:00:00", true}, DateText{"2200-01-01 00:00:00", true},
                      DateText{"9939-12-25 12:00:00", false}, DateText{"-999-01-01 00:00:00", false},
                      DateText{"1969-12-31 23:59:59", false}, DateText{"2026-13-01 00:00:00", false},
                      DateText{"2026-12-25 12:00:00 tail", false}),
    [](const auto& info) { return test::ParamName(info.param.text); });

TEST(ClockParseRoundTrip, AParsedDateFormatsBackToTheSameText) {
    std::optional<DateTime> t = Clock::Parse("2026-12-25 08:15:02");
    ASSERT_TRUE(t);
    EXPECT_EQ(Clock::Format(*t), "2026-12-25 08:15:02");
}

}  // namespace
}  // namespace rd
