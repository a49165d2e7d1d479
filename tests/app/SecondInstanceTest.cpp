// The built program refuses a data folder another running program holds, before it touches a
// file there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage/DataFolderLock.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

class SecondInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The saved data goes into a "data" folder below this one, so the captured stderr file
        // never lies in the folder that is being locked.
        dir = fs::temp_directory_path() / ("ragdrop-instance-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the program on the data folder; the exit status, with stderr's lines in `lines`.
    int Run(std::vector<std::string>& lines) {
        std::string err = (dir / "stderr.txt").string();
        std::string cmd = std::string(RAGDROP_BINARY) + " --headless --seed 1 --frames 5 --data-dir " +
                          (dir / "data").string() + " > /dev/null 2> " + err;
        int status = std::system(cmd.c_str());
        std::ifstream in(err);
        // The caller passes the same vector to both runs, so the lines of the first must not
        // remain.
        lines.clear();
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // An exit status is between 0 and 255, so -1 cannot be confused with one when a signal
        // ended the program.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Returns the file byte for byte, or an empty string when it cannot be opened.
    std::string Read(const char* name) const {
        std::ifstream in(dir / "data" / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
};

TEST_F(SecondInstanceTest, SaysTheFolderIsInUseAndExitsWithStatusTwoLeavingTheSaveAlone) {
    const std::string save = R"({"Level":6,"Gem":123456})";
    std::ofstream(dir / "data" / "save.chop", std::ios::binary) << save;
    // The test process itself holds the lock and stands in for the first program. The lock must be
    // held before Run starts the second process.
    DataFolderLock running;  // the first program
    std::string error;
    ASSERT_TRUE(running.Acquire((dir / "data").string(), error)) << error;

    std::vector<std::string> lines;
    EXPECT_EQ(Run(lines), 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ragdrop: the data folder '" + (dir / "data").string() +
                            "' is in use by another running instance");
    EXPECT_EQ(Read("save.chop"), save);
    // A refused run may not leave a backup beside the save either.
    EXPECT_FALSE(fs::exists(dir / "data" / "save.chop.bak"));

    // The same command succeeds once the lock is gone, so the lock alone caused the refusal. Only
    // the gem count is looked for, since a run that goes ahead may write the rest of the save
    // anew.
    running.Release();
    EXPECT_EQ(Run(lines), 0);
    EXPECT_NE(Read("save.chop").find(R"("Gem":123456)"), std::string::npos);
}

}  // namespace
}  // namespace rd
