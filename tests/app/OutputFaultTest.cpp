// The program's command line and output files: a bad folder name or a failed write is an error
// with one line of its own on stderr and a non-zero status, never a silent success.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "support/ChildProgram.h"
#include "support/ParamName.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

struct OutputCase {
    std::string name;
    std::vector<std::string> args;  ///< "DATA" stands for a fresh data folder
    int status;
    std::string lineStart;
};

class OutputFaultTest : public ::testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ragdrop-output-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(OutputFaultTest, FailsWithOneLine) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args)
        if (a == "DATA") a = (dir / "data").string();
    test::ChildProgram run(RAGDROP_BINARY, args, (dir / "stderr.txt").string());
    EXPECT_EQ(run.Wait(), GetParam().status);
    // The log may have said things before; the program's own verdict is one line.
    std::vector<std::string> verdicts;
    for (const std::string& line : run.StderrLines())
        if (line.rfind("ragdrop: ", 0) == 0) verdicts.push_back(line);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].rfind(GetParam().lineStart, 0), 0u) << verdicts[0];
}

INSTANTIATE_TEST_SUITE_P(
    Program, OutputFaultTest,
    ::testing::Values(
        OutputCase{"EmptyDataDir",
                   {"--headless", "--frames", "2", "--data-dir", ""},
                   2,
                   "ragdrop: option --data-dir: the folder name is empty"},
        OutputCase{
            "TraceOnFullDisk",
            {"--headless", "--frames", "30", "--seed", "1", "--data-dir", "DATA", "--trace", "/dev/full"},
            1,
            "ragdrop: option --trace: cannot write '/dev/full': No space left on device"},
        OutputCase{"ScreenshotOnFullDisk",
                   {"--offscreen", "--frames", "3", "--seed", "1", "--data-dir", "DATA", "--screenshot",
                    "/dev/full"},
                   1,
                   "ragdrop: option --screenshot: cannot write '/dev/full': No space left on device"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rd
