// The built program as a phone game leaving and coming back: focus lost during a fall stops
// time and shows PanelPause; coming back alone does not resume, the Resume tap (or the back key)
// does, and a pause inside the break's slow motion gives the slow motion back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/EngineFixture.h"

namespace rd {
namespace {

// Reference pixels (1080 × 1920, origin bottom-left).
constexpr float kDailyCloseX = 1005, kDailyCloseY = 1625;
constexpr float kPlayX = 540, kPlayY = 465;
constexpr float kResumeX = 540, kResumeY = 830;

std::string Pointer(double t, const char* type, float x, float y) {
    std::ostringstream s;
    s << R"({"t":)" << t << R"(,"type":")" << type << R"(","x":)" << x << R"(,"y":)" << y << "}";
    return s.str();
}
std::string Window(double t, const char* type) {
    std::ostringstream s;
    s << R"({"t":)" << t << R"(,"type":")" << type << R"("})";
    return s.str();
}

struct Away {
    const char* name;
    double leave;      ///< game seconds: after the fall starts (6.0 s with seed 1)
    const char* how;   ///< focus_lost or minimize
    const char* back;  ///< focus_gained or restore
    bool tapResume;    ///< else the back key resumes
    float scaleAfter;  ///< the time scale resumed to
};

void PrintTo(const Away& a, std::ostream* os) {
    *os << a.name;
}

class PauseLifecycleTest : public test::EngineFixture, public ::testing::WithParamInterface<Away> {
protected:
    std::vector<nlohmann::json> Run(const std::string& script) {
        std::ofstream(DataPath("input.json")) << script;
        std::string command = std::string(RAGDROP_BINARY) +
                              " --headless --seed 1 --log-level off --data-dir " + DataPath("save") +
                              " --trace " + DataPath("trace.jsonl") + " --input " + DataPath("input.json") +
                              " --frames 1300";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<nlohmann::json> lines;
        std::ifstream in(DataPath("trace.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_P(PauseLifecycleTest, LeavingDuringTheFallPausesUntilThePlayerResumes) {
    const Away& a = GetParam();
    // Close the daily reward, play, walk off the edge, lift the stick; leave, come back, resume.
    const double resumeAt = a.leave + 2.0;
    std::string script = "[" + Pointer(1.0, "down", kDailyCloseX, kDailyCloseY) + "," +
                         Pointer(1.1, "up", kDailyCloseX, kDailyCloseY) + "," +
                         Pointer(2.0, "down", kPlayX, kPlayY) + "," + Pointer(2.1, "up", kPlayX, kPlayY) +
                         "," + Pointer(3.0, "down", 540, 300) + "," + Pointer(3.1, "move", 540, 450) + "," +
                         Pointer(6.5, "up", 540, 450) + "," + Window(a.leave, a.how) + "," +
                         Window(a.leave + 1.0, a.back) + "," +
                         (a.tapResume ? Pointer(resumeAt, "down", kResumeX, kResumeY) + "," +
                                            Pointer(resumeAt + 0.1, "up", kResumeX, kResumeY)
                                      : Window(resumeAt, "back")) +
                         "]";
    std::vector<nlohmann::json> trace = Run(script);

    int fall = -1, shown = -1, hidden = -1;
    for (int i = 0; i < int(trace.size()); ++i) {
        const nlohmann::json& e = trace[size_t(i)];
        if (e["ev"] == "fall_start" && fall < 0) fall = i;
        if (e["ev"] == "panel_show" && e["panel"] == "PanelPause") shown = i;
        if (e["ev"] == "panel_hide" && e["panel"] == "PanelPause") hidden = i;
    }
    ASSERT_GE(fall, 0) << "the character never fell";
    ASSERT_GT(shown, fall) << "no pause during the fall";
    ASSERT_GT(hidden, shown) << "never resumed";
    const nlohmann::json& pause = trace[size_t(shown)];
    const nlohmann::json& resume = trace[size_t(hidden)];

    // Time stood still from the pause to the resume, over the frames the player was away.
    EXPECT_EQ(pause["t"], resume["t"]);
    EXPECT_GE(resume["f"].get<int>() - pause["f"].get<int>(), 110)
        << "resumed before the tap, on coming back";
    bool stoppedAtPause = false;
    for (int i = shown - 1; i <= shown + 1 && i < int(trace.size()); ++i)
        stoppedAtPause |= trace[size_t(i)]["ev"] == "time_scale" && trace[size_t(i)]["value"] == 0.0;
    EXPECT_TRUE(stoppedAtPause);
    ASSERT_LT(size_t(hidden + 1), trace.size());
    EXPECT_EQ(trace[size_t(hidden + 1)]["ev"], "time_scale");
    EXPECT_FLOAT_EQ(trace[size_t(hidden + 1)]["value"].get<float>(), a.scaleAfter);

    // Play goes on: game time moves again and the fall goes on breaking bones.
    bool breakAfter = false;
    for (size_t i = size_t(hidden) + 1; i < trace.size(); ++i)
        breakAfter |=
            trace[i]["ev"] == "bone_break" && trace[i]["t"].get<double>() > resume["t"].get<double>();
    EXPECT_TRUE(breakAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Fall, PauseLifecycleTest,
    ::testing::Values(Away{"FocusLostThenResumeTap", 7.0, "focus_lost", "focus_gained", true, 1.0f},
                      Away{"MinimisedThenBackKey", 7.0, "minimize", "restore", false, 1.0f},
                      // The first break (9.8 s) slows time to 0.65 for 2.5 s; leaving inside it.
                      Away{"InsideTheSlowMotion", 10.5, "focus_lost", "focus_gained", true, 0.65f}),
    [](const ::testing::TestParamInfo<Away>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
