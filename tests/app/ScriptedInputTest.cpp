// Runs the real program headless with scripted taps and reads its trace: the taps reach the
// interface at their game times through the canvas scale, close the daily reward that a fresh
// save shows, and then start the level or open the shop.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Options.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Fixture for runs of the real program. Each test gets its own folder for the script, the trace
// and the saved data, so every run starts from a fresh save.
class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs that run at the same time, and the test name
        // separates the tests within one. For a parameterised test the name holds a slash, as in
        // "StopsTheProgramWithOneLine/Folder", so the path is one level deeper and needs
        // create_directories.
        dir = fs::temp_directory_path() / ("ragdrop-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Writes the script, runs the program for `seconds` and returns the trace's panel events.
    std::vector<std::string> Run(const std::string& script, const std::string& size, double seconds = 3) {
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream((dir / "input.json").string()) << script;
        std::string cmd = std::string(RAGDROP_BINARY) + " --headless --seed 1 --size " + size +
                          " --data-dir " + (dir / "data").string() + " --trace " +
                          (dir / "trace.jsonl").string() + " --input " + (dir / "input.json").string() +
                          " --seconds " + std::to_string(seconds) + " > /dev/null 2>&1";
        // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
        // here and the trace is still read. If there is no trace, the loop ends at once and the
        // list is empty.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::vector<std::string> panels;
        std::ifstream in((dir / "trace.jsonl").string());
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            std::string ev = j["ev"];
            // Show and hide events become single strings such as "panel_hide PanelDailyReward", in
            // trace order. The tests compare these strings whole.
            if (ev == "panel_show" || ev == "panel_hide")
                panels.push_back(ev + " " + j["panel"].get<std::string>());
        }
        return panels;
    }

    // Gives two list entries, a press and a release 0.1 s later, without the enclosing brackets:
    // Tap(2.0, 540, 465) gives a "down" at t 2 and an "up" at t 2.1. The caller adds the brackets
    // and the commas between taps, and must keep the taps in time order, since the parser refuses
    // a list that goes back in time.
    static std::string Tap(double t, float x, float y) {
        std::ostringstream s;
        s << R"({"t":)" << t << R"(,"type":"down","x":)" << x << R"(,"y":)" << y << "},"
          << R"({"t":)" << t + 0.1 << R"(,"type":"up","x":)" << x << R"(,"y":)" << y << "}";
        return s.str();
    }

    // Reference pixels of the buttons (1080 × 1920, origin bottom-left).
    static constexpr float kDailyCloseX = 1005, kDailyCloseY = 1625;
    static constexpr float kPlayX = 540, kPlayY = 465;
    static constexpr float kShopX = 950, kShopY = 1210;

    fs::path dir;
};

bool Has(const std::vector<std::string>& panels, const std::string& entry) {
    return std::find(panels.begin(), panels.end(), entry) != panels.end();
}

TEST_F(ScriptedInputTest, TappingPlayAfterClosingTheDailyRewardStartsTheLevel) {
    // The window is half the reference size, so the canvas scale is 540 / 1080 = 0.5. An x of 1005
    // would lie outside a window 540 pixels wide if it were taken as a window pixel. The first tap
    // ends at 1.1 s, which leaves 0.9 s for the panel to close before the second, and the run
    // lasts until 3 s.
    std::vector<std::string> panels =
        Run("[" + Tap(1.0, kDailyCloseX, kDailyCloseY) + "," + Tap(2.0, kPlayX, kPlayY) + "]", "540x960");
    EXPECT_TRUE(Has(panels, "panel_hide PanelDailyReward"));
    EXPECT_TRUE(Has(panels, "panel_show PanelInGame"));
    // Rules out a tap that landed on the shop button instead of Play.
    EXPECT_FALSE(Has(panels, "panel_show PanelShop"));
}

TEST_F(ScriptedInputTest, TappingTheShopButtonOpensTheShopAtAnotherScreenSize) {
    // 1080 × 1920 is scale 1; the same reference pixels land on the same buttons.
    std::vector<std::string> panels =
        Run("[" + Tap(1.0, kDailyCloseX, kDailyCloseY) + "," + Tap(2.0, kShopX, kShopY) + "]", "1080x1920");
    EXPECT_TRUE(Has(panels, "panel_show PanelShop"));
    EXPECT_FALSE(Has(panels, "panel_show PanelInGame"));
}

TEST_F(ScriptedInputTest, APlayTapWhileTheDailyRewardCoversTheHomeIsCaughtByItsBackdrop) {
    // The tap has the position that starts the level in the first test, but nothing closes the
    // daily reward before it.
    std::vector<std::string> panels = Run("[" + Tap(1.0, kPlayX, kPlayY) + "]", "540x960");
    EXPECT_FALSE(Has(panels, "panel_show PanelInGame"));
}

// A script that must be refused, with a fragment that the error text must contain.
struct BadScript {
    const char* text;
    const char* message;
};

// Uses the base fixture only for its folder: the options are parsed inside the test process and
// the program is not started.
class PointerScriptErrorTest : public ScriptedInputTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(PointerScriptErrorTest, ABadScriptIsRefusedWithTheEntryNamed) {
    std::string path = (dir / "bad.json").string();
    std::ofstream(path) << GetParam().text;
    std::string error;
    std::optional<Options> o = ParseOptions({"--input", path}, error);
    EXPECT_FALSE(o);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Entries are counted from 0. In the out-of-order script the times are 2 and then 1, so the error
// names entry 1, the one that steps back. An unterminated list gets the same message as a value
// that is not a list.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PointerScriptErrorTest,
    ::testing::Values(BadScript{"{}", "is not a JSON list"}, BadScript{"[1", "is not a JSON list"},
                      BadScript{R"([{"t":1,"type":"tap","x":1,"y":2}])", "entry 0: \"type\""},
                      BadScript{R"([{"t":1,"type":"up","x":1}])", "entry 0: \"y\""},
                      BadScript{R"([{"t":2,"type":"down","x":1,"y":1},{"t":1,"type":"up","x":1,"y":1}])",
                                "entry 1: events must be in time order"},
                      BadScript{R"([{"t":-1,"type":"down","x":1,"y":1}])", "entry 0: \"t\""}),
    ([](const auto& info) {
        // The names are matched to the scripts above by position, so a new script needs a name at
        // the same place here. The parentheses around the lambda keep the commas in this list from
        // splitting the macro's arguments.
        static const char* names[] = {"AnObject", "Unterminated", "UnknownType",
                                      "MissingY", "OutOfOrder",   "NegativeTime"};
        return std::string(names[info.index]);
    }));

// An --input that names no readable file: the program stops with status 2 and one line.
struct Unreadable {
    const char* name;
    const char* path;  // inside the test folder
};

class UnreadableScriptTest : public ScriptedInputTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableScriptTest, StopsTheProgramWithOneLine) {
    // Every case gets both the folder and the plain file, and the parameter picks the path.
    // "file/input.json" treats the plain file as a folder, so it cannot be opened.
    fs::create_directories(dir / "folder");
    std::ofstream((dir / "file").string()) << "[]";
    std::string path = (dir / GetParam().path).string();
    std::string err = (dir / "stderr.txt").string();
    // Only stderr is kept, as the message is expected there. One frame keeps the run short should
    // the script be accepted after all.
    std::string cmd = std::string(RAGDROP_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                      " --input " + path + " --frames 1 > /dev/null 2> " + err;
    int status = std::system(cmd.c_str());
    // The exit status has a meaning only when the process ended by itself and not by a signal, so
    // this must hold before it is read.
    ASSERT_TRUE(WIFEXITED(status)) << "the program died: " << cmd;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    // A find that may match only at position 0 is a "starts with" test. The text after the last
    // colon, the reason, is left open because it can differ between the paths.
    EXPECT_EQ(lines[0].rfind("ragdrop: option --input: cannot read '" + path + "': ", 0), 0u) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Paths, UnreadableScriptTest,
                         ::testing::Values(Unreadable{"Folder", "folder"},
                                           Unreadable{"Missing", "missing.json"},
                                           Unreadable{"UnderAFile", "file/input.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointerScriptTest, AGoodScriptIsReadInOrderWithItsPhases) {
    fs::path path = fs::temp_directory_path() / ("ragdrop-script-" + std::to_string(::getpid()) + ".json");
    // The first two events share time 0: equal times count as in order, and only a step back is
    // refused.
    std::ofstream(path.string())
        << R"([{"t":0,"type":"down","x":10,"y":20},{"t":0,"type":"move","x":11,"y":21},
                                        {"t":0.5,"type":"up","x":12.5,"y":22}])";
    std::string error;
    std::optional<Options> o = ParseOptions({"--input", path.string()}, error);
    // Removed before the first ASSERT, which would leave the test early and the file behind.
    fs::remove(path);
    ASSERT_TRUE(o) << error;
    ASSERT_EQ(o->inputEvents.size(), 3u);
    EXPECT_EQ(o->inputEvents[1].type, ScriptedPointer::Type::Move);
    EXPECT_EQ(o->inputEvents[2].type, ScriptedPointer::Type::Up);
    EXPECT_DOUBLE_EQ(o->inputEvents[2].t, 0.5);
    EXPECT_FLOAT_EQ(o->inputEvents[2].x, 12.5f);
}

}  // namespace
}  // namespace rd
