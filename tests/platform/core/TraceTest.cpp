/*
 * Checks the trace file, which holds one JSON object per line for each event and for each logged
 * warning or error. The trace is global state, opened and closed through static calls, so each
 * test opens it on a path from the fixture, produces events, closes it and reads the file back.
 * Reading comes after Close, when the lines are sure to have reached the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class TraceTest : public test::EngineFixture {
protected:
    void TearDown() override {
        // Keeps a trace from staying open into the next test when an assertion ends this one
        // early. Most tests have closed it by now, so Close has to accept being called with
        // nothing open.
        Trace::Close();
        EngineFixture::TearDown();
    }
    // A file that cannot be opened gives an empty list, so callers check the size before they
    // index.
    std::vector<std::string> Lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(TraceTest, WritesOneJsonObjectPerLineWithTimeFrameAndEventFirst) {
    const std::string path = DataPath("trace.jsonl");
    ASSERT_TRUE(Trace::Open(path));
    // 30 frames of 1/60 s make the "t":0.5 and "f":30 expected below.
    RunFrames(30);
    // After the event's name the arguments alternate between key and value, and values may be text
    // or numbers.
    Trace::Event("bone_break", "bone", "Skull", "amount", 125);
    Trace::Close();
    std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 1u);
    // Compared as text because the order of the keys is part of the check, and parsing into
    // nlohmann::json would lose it.
    EXPECT_EQ(lines[0], R"({"t":0.5,"f":30,"ev":"bone_break","bone":"Skull","amount":125})");
}

TEST_F(TraceTest, WarningsAndErrorsAreTracedButInformationIsNot) {
    // Declared for the fixture's sake, which fails a test on undeclared warnings and errors.
    ExpectLog(LogLevel::Warning, "careful");
    ExpectLog(LogLevel::Error, "broken");
    const std::string path = DataPath("trace.jsonl");
    ASSERT_TRUE(Trace::Open(path));
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    Trace::Close();
    std::vector<std::string> lines = Lines(path);
    // Two lines from three log calls: the information record was left out.
    ASSERT_EQ(lines.size(), 2u);
    auto warning = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(warning["ev"], "log");
    EXPECT_EQ(warning["level"], "warning");
    EXPECT_EQ(warning["msg"], "careful");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["level"], "error");
}

TEST_F(TraceTest, EventWithNoTraceOpenWritesNothing) {
    const std::string path = DataPath("trace.jsonl");
    ASSERT_TRUE(Trace::Open(path));
    Trace::Event("before_close");
    Trace::Close();
    EXPECT_FALSE(Trace::IsOpen());
    Trace::Event("after_close", "value", 1);
    Time::SetTimeScale(0.5f);  // also traced when open
    // The one line is "before_close". Neither the later event nor the change of time scale
    // reopened the file or added to it.
    EXPECT_EQ(Lines(path).size(), 1u);
}

TEST_F(TraceTest, OpeningAnUnwritablePathFails) {
    // Open does not create missing folders. It reports the failure by its return value alone,
    // since an undeclared warning or error would fail this test at tear-down.
    EXPECT_FALSE(Trace::Open(DataPath("missing-folder/trace.jsonl")));
    EXPECT_FALSE(Trace::IsOpen());
}

}  // namespace
}  // namespace rd
