// The shared fixture fails a test whose components logged a warning or error it did not declare,
// and one that declared a record which never came.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace rd {
namespace {

// The cases are plain function pointers, so their lambdas can capture nothing and reach the
// running fixture through LogCheckTest::current.
struct LogCheck {
    const char* name;
    void (*run)();        // what the test logs and declares, on the fixture
    const char* failure;  // the tear-down failure it gets; null for none
};

class LogCheckTest : public test::EngineFixture, public ::testing::WithParamInterface<LogCheck> {
public:
    // Valid only while a test body runs: each test sets it before calling its case, and nothing
    // resets it afterwards.
    static LogCheckTest* current;
    // A public way in for the case lambdas, which are not members. With expect true the record has
    // to turn up, with false it may also stay away.
    void Declare(bool expect, LogLevel level, const char* fragment) {
        expect ? ExpectLog(level, fragment) : AllowLog(level, fragment);
    }
    // Runs the tear-down inside the test body, where its failure can still be caught. GoogleTest
    // calls TearDown again after the body, so the fixture's tear-down has to bear two calls in a
    // row.
    void EndTest() { TearDown(); }
};

LogCheckTest* LogCheckTest::current = nullptr;

TEST_P(LogCheckTest, TearDownFailsOnlyOnUndeclaredOrMissingRecords) {
    // Must come before run(), since the lambdas that declare records dereference it.
    current = this;
    GetParam().run();
    // The macro swallows the expected failure and passes only if there is exactly one non-fatal
    // failure and its message contains the given text. With a null failure EndTest runs bare, so
    // whatever the tear-down reports counts against this test.
    if (GetParam().failure)
        EXPECT_NONFATAL_FAILURE(current->EndTest(), GetParam().failure);
    else
        current->EndTest();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogCheckTest,
    ::testing::Values(LogCheck{"UndeclaredError", [] { Log::Error("disk on fire"); },
                               "undeclared error logged: \"disk on fire\""},
                      LogCheck{"UndeclaredWarning", [] { Log::Warning("low fuel"); },
                               "undeclared warning logged: \"low fuel\""},
                      LogCheck{"InformationIsFree", [] { Log::Info("hello"); }, nullptr},
                      LogCheck{"ExpectedError",
                               [] {
                                   // A fragment is enough: "on fire" matches the logged "disk on
                                   // fire".
                                   LogCheckTest::current->Declare(true, LogLevel::Error, "on fire");
                                   Log::Error("disk on fire");
                               },
                               nullptr},
                      LogCheck{"ExpectedButNeverLogged",
                               [] { LogCheckTest::current->Declare(true, LogLevel::Warning, "low fuel"); },
                               "expected warning containing \"low fuel\" was never logged"},
                      LogCheck{"AllowedAndNeverLogged",
                               [] { LogCheckTest::current->Declare(false, LogLevel::Warning, "low fuel"); },
                               nullptr},
                      LogCheck{"DeclaredAtTheWrongLevel",
                               [] {
                                   // The text matches but the level does not, so the declaration
                                   // covers nothing and the error still counts as undeclared.
                                   LogCheckTest::current->Declare(false, LogLevel::Warning, "on fire");
                                   Log::Error("disk on fire");
                               },
                               "undeclared error logged: \"disk on fire\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
