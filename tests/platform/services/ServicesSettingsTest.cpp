/*
 * Feeds JSON texts to ServicesSettings::FromText and checks both the settings that come back and
 * what is logged. One test parses a well-formed text and compares the fields. The parameterised
 * suite then runs texts that are each wrong in one place, expecting a single error that names the
 * faulty field, no log line that quotes the text's marked value, and fields left at their
 * defaults.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/ServicesSettings.h"

namespace rd {
namespace {

TEST(ServicesSettings, ReadsEveryField) {
    ServicesSettings s = ServicesSettings::FromText(R"({
        "applicationId": "com.example.game",
        "analytics": {"dependencyStatus": "UnavailablePermission", "checkSeconds": 0.2},
        "review": {"preparationFails": true},
        "defaultAds": {"sdkKey": "key", "rewardedUnitId": "unit", "initSeconds": 1, "loadSeconds": 2,
                       "videoSeconds": 4, "loadFailures": [true, false], "closeVideoEarly": true},
        "alternateAds": {"rewardedUnitId": "other"}})");
    EXPECT_EQ(s.applicationId, "com.example.game");
    EXPECT_EQ(s.analyticsStatus, DependencyStatus::UnavailablePermission);
    EXPECT_FLOAT_EQ(s.analyticsCheckSeconds, 0.2f);
    EXPECT_TRUE(s.reviewPreparationFails);
    EXPECT_EQ(s.defaultAds.sdkKey, "key");
    EXPECT_EQ(s.defaultAds.rewardedUnitId, "unit");
    // 2 and 4 are exact in binary, so plain equality holds here. 0.2 is not, which is why
    // analyticsCheckSeconds is compared with a tolerance.
    EXPECT_EQ(s.defaultAds.loadSeconds, 2.0f);
    EXPECT_EQ(s.defaultAds.videoSeconds, 4.0f);
    EXPECT_EQ(s.defaultAds.loadFailures, (std::vector<bool>{true, false}));
    EXPECT_TRUE(s.defaultAds.closeVideoEarly);
    EXPECT_EQ(s.alternateAds.rewardedUnitId, "other");
    // The alternate section gives no sdkKey, so it must stay empty and not borrow the "key" of
    // defaultAds.
    EXPECT_TRUE(s.alternateAds.sdkKey.empty());
}

struct BadCase {
    const char* name;
    const char* text;
    const char* field;  ///< named in the error
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadServicesSettings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadServicesSettings, AreAnErrorNamingTheFieldNeverItsValue) {
    LogCapture log;
    Log::SetConsole(false);
    ServicesSettings s = ServicesSettings::FromText(GetParam().text);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().field));
    // Goes through records of every level, so a warning that quotes the input fails the test as
    // well.
    for (const LogRecord& r : log.records())
        EXPECT_EQ(r.message.find("SECRET"), std::string::npos) << r.message;
    EXPECT_TRUE(s.applicationId.empty());
    EXPECT_EQ(s.analyticsStatus, DependencyStatus::Available);
    // In FailuresNotBools the list [true, 1] begins with a good entry, yet the expected size is 0:
    // a partly valid list is dropped whole.
    EXPECT_EQ(s.defaultAds.loadFailures.size(), 0u);
}

// Text that does not parse has no field to blame, so NotJson expects the file name in the error
// instead.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadServicesSettings,
    ::testing::Values(
        BadCase{"NotJson", "{SECRET", "services.json"},
        BadCase{"KeyNotText", R"({"defaultAds": {"sdkKey": ["SECRET"]}})", "defaultAds.sdkKey"},
        BadCase{"UnitNotText", R"({"alternateAds": {"rewardedUnitId": 5}})", "alternateAds.rewardedUnitId"},
        BadCase{"LinkBreakingId", R"({"applicationId": "x&SECRET=1"})", "applicationId"},
        BadCase{"UnknownStatus", R"({"analytics": {"dependencyStatus": "SECRET"}})",
                "analytics.dependencyStatus"},
        BadCase{"NegativeSeconds", R"({"defaultAds": {"loadSeconds": -1}})", "defaultAds.loadSeconds"},
        BadCase{"FailuresNotBools", R"({"defaultAds": {"loadFailures": [true, 1]}})",
                "defaultAds.loadFailures"},
        BadCase{"SectionNotObject", R"({"review": true})", "review"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
