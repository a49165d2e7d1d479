// The built program's command line: bad values end the run with status 2 and one line naming the
// option, log levels decide what reaches the console, and --assets reads another data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenes/GameSetup.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// `status` is the decoded exit code, or -1 when the command did not exit normally. `err` holds
// everything written to stderr.
struct RunResult {
    int status = -1;
    std::string err;
};

// Runs the program as a child process with its own save folder under the test's data folder, so
// cases do not read one another's saves.
class CommandLineTest : public test::EngineFixture {
protected:
    /// Runs the program headless with `args` (and `env` before it) and keeps its exit status and stderr.
    RunResult Run(const std::string& args, const std::string& env = "") {
        std::string errFile = DataPath("stderr.txt");
        // The shell reads NAME=value words before the program as environment settings for that one
        // command, so `env` does not reach the test process. Standard output is dropped and only
        // stderr is kept.
        std::string command = env + " " + RAGDROP_BINARY + " --headless --seed 1 --data-dir " +
                              DataPath("save") + " " + args + " >/dev/null 2>" + errFile;
        RunResult r;
        int raw = std::system(command.c_str());
        // system() returns an encoded wait status, so the exit code has to be extracted before it
        // can be compared with 1 or 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(errFile);
        std::ostringstream text;
        text << in.rdbuf();
        r.err = text.str();
        return r;
    }
};

// One faulty command line. `message` is searched for as a substring of stderr, so it need not be
// the whole line.
struct BadArgs {
    const char* name;
    const char* args;
    const char* message;  ///< the line names this
};

void PrintTo(const BadArgs& a, std::ostream* os) {
    *os << a.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class BadArgumentTest : public CommandLineTest, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(BadArgumentTest, EndsWithStatus2AndOneLineNamingTheOption) {
    RunResult r = Run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // Start-up may have logged before the panel names were known; the failure itself is one line.
    int lines = 0;
    std::istringstream in(r.err);
    // Only lines that begin with "ragdrop: " count as the failure report; log lines around it are
    // ignored.
    for (std::string line; std::getline(in, line);) lines += line.rfind("ragdrop: ", 0) == 0;
    EXPECT_EQ(lines, 1) << r.err;
}

// Run passes no --autoplay, which is why --levels is refused here. The unknown panel gets 900
// frames because its name is checked only once the panels are known, after start-up has begun.
INSTANTIATE_TEST_SUITE_P(
    Options, BadArgumentTest,
    ::testing::Values(BadArgs{"OpenUnknownPanel", "--frames 900 --open NoSuchPanel",
                              "no panel named 'NoSuchPanel'"},
                      BadArgs{"LevelsWithoutBot", "--frames 10 --levels 2", "--levels"},
                      BadArgs{"UnknownLogLevel", "--frames 10 --log-level loud", "--log-level: 'loud'"},
                      BadArgs{"UnknownQuality", "--frames 10 --quality ultra", "--quality: 'ultra'"},
                      BadArgs{"AssetsWithoutData", "--frames 10 --assets /nonexistent", "--assets"},
                      BadArgs{"ReplayIsAFolder", "--headless --replay /", "--replay: cannot read '/'"}),
    [](const ::testing::TestParamInfo<BadArgs>& info) { return std::string(info.param.name); });

// The counterpart of the unknown-panel case: the same option with a real panel name must leave the
// exit status at 0.
TEST_F(CommandLineTest, AKnownPanelOpensAndTheRunEndsCleanly) {
    RunResult r = Run("--frames 300 --open PanelSetting --log-level off");
    EXPECT_EQ(r.status, 0) << r.err;
}

// One way of setting the log level, by option or by environment, with what stderr should then
// hold. `infoShown` looks for the "[info]" tag, `anyShown` for any text at all, so the first
// cannot be true without the second.
struct Quietness {
    const char* name;
    const char* args;
    const char* env;
    bool infoShown;
    bool anyShown;
};

void PrintTo(const Quietness& q, std::ostream* os) {
    *os << q.name;
}

// Combines the fixture's Run with a Quietness parameter, in the same way as BadArgumentTest.
class LogLevelTest : public CommandLineTest, public ::testing::WithParamInterface<Quietness> {};

TEST_P(LogLevelTest, TheConsoleShowsOnlyTheChosenLevels) {
    // A clean start-up logs info lines and nothing worse.
    RunResult r = Run(std::string("--frames 120 ") + GetParam().args, GetParam().env);
    // Checked first because an empty stderr proves nothing if the program failed before it could
    // log.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("[info]") != std::string::npos, GetParam().infoShown) << r.err;
    EXPECT_EQ(!r.err.empty(), GetParam().anyShown) << r.err;
}

// The cases also fix the precedence: a level given for the "ragdrop" logger beats the general one
// in SPDLOG_LEVEL, and --log-level beats the environment in both directions that matter here,
// turning info back on after "off".
INSTANTIATE_TEST_SUITE_P(Levels, LogLevelTest,
                         ::testing::Values(Quietness{"Default", "", "", true, true},
                                           Quietness{"OptionOff", "--log-level off", "", false, false},
                                           Quietness{"EnvironmentOff", "", "SPDLOG_LEVEL=off", false, false},
                                           Quietness{"EnvironmentOurLoggerWins", "",
                                                     "SPDLOG_LEVEL=info,ragdrop=off", false, false},
                                           Quietness{"OptionOverridesEnvironment", "--log-level info",
                                                     "SPDLOG_LEVEL=off", true, true},
                                           Quietness{"OptionWarn", "--log-level warn", "", false, false}),
                         [](const ::testing::TestParamInfo<Quietness>& info) {
                             return std::string(info.param.name);
                         });

// The value is given in capitals and reported as "Low", so matching must ignore case. Both runs
// ask for debug logging so that the line naming the quality is shown; without the option it must
// say Medium.
TEST_F(CommandLineTest, QualityChoosesTheLevelTheRendererUses) {
    RunResult chosen = Run("--frames 5 --quality LOW --log-level debug");
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_NE(chosen.err.find("quality Low"), std::string::npos) << chosen.err;
    RunResult byDefault = Run("--frames 5 --log-level debug");
    EXPECT_NE(byDefault.err.find("quality Medium"), std::string::npos) << byDefault.err;
}

// Two runs use the same copied folder, first intact and then with one file spoilt, so the
// different outcome can come only from that file.
TEST_F(CommandLineTest, AssetsReadsTheGameDataFromAnotherFolder) {
    fs::path copy = dataDir / "assets";
    // The whole tree is copied, since start-up needs a complete data folder, and the planted fault
    // then never touches the real one.
    fs::copy(GameSetup::DefaultDataFolder(), copy, fs::copy_options::recursive);
    RunResult good = Run("--frames 60 --log-level debug --assets " + copy.string());
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_NE(good.err.find("Assets: " + copy.string()), std::string::npos) << good.err;

    // The copy is what the game reads: a fault planted in it stops start-up, naming the file.
    std::ofstream((copy / "levels.json").string()) << "{ not json";
    // The temporary stream above is destroyed at the end of its statement, so the spoilt file is
    // flushed and closed before this run reads it.
    RunResult bad = Run("--frames 60 --assets " + copy.string());
    // Broken data ends with status 1; status 2 is kept for bad option values, such as an --assets
    // folder that does not exist.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("levels.json: not valid JSON"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace rd
