// The program on a data folder it cannot write: it plays on with the progress in memory, says
// what failed (with the reason), tells the player once, and still ends with status 0.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>

#include "support/ChildProgram.h"
#include "support/ParamName.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// A way to make the data folder unwritable, with the system's error text that the program must
// pass on. The make function runs after the folder exists and before the program starts.
struct StorageFault {
    std::string name;
    /// Spoils the data folder; false (with `why`) when this machine cannot make the fault.
    bool (*make)(const fs::path& data, std::string& why);
    std::string reason;  ///< in the error of every failed save
};

// A folder that bears a file's name cannot be opened for writing, not even by root, so this fault
// works for every user and never skips.
bool SaveFilesAreFolders(const fs::path& data, std::string&) {
    for (const char* name : {"save.chop.tmp", "prefs.json", "prefs.json.tmp", "analytics.jsonl"})
        fs::create_directories(data / name);
    return true;
}

bool FullDisk(const fs::path& data, std::string& why) {
    if (::geteuid() != 0) {
        why = "mounting a small disk needs root";
        return false;
    }
    // The first start-up fills what little room there is.
    if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=8k") != 0) {
        why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return false;
    }
    // The mount holds 8 × 1024 = 8192 bytes and the filler asks for all of them.
    std::ofstream(data / "filler", std::ios::binary) << std::string(8 * 1024, 'x');
    return true;
}

bool ReadOnlyMount(const fs::path& data, std::string& why) {
    if (::geteuid() != 0) {
        why = "mounting a read-only folder needs root";
        return false;
    }
    // The empty read-only mount covers the data folder, so the program can enter it but cannot
    // create a file there.
    if (::mount("tmpfs", data.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
        why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool NoWritePermission(const fs::path& data, std::string& why) {
    // The reverse of the two mount faults: root is not bound by permission bits. So a run as root
    // skips this case, and a run as another user skips those two.
    if (::geteuid() == 0) {
        why = "root writes whatever the permissions say";
        return false;
    }
    // Read and execute let the program list and enter the folder; without write it cannot create,
    // rename or delete entries in it.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    return true;
}

class StorageFaults : public ::testing::TestWithParam<StorageFault> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ragdrop-faults-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    // The mount goes first, because a mount point cannot be removed. Where nothing was mounted the
    // call fails, and its result is ignored. Then the owner's rights come back, so that the
    // contents can be deleted. The error code overloads keep a failure here from throwing.
    void TearDown() override {
        ::umount2((dir / "data").c_str(), MNT_DETACH);
        std::error_code ec;
        fs::permissions(dir / "data", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_P(StorageFaults, PlayGoesOnAndTheRunEndsWithStatusZero) {
    std::string why;
    if (!GetParam().make(dir / "data", why)) GTEST_SKIP() << why;
    // The trace and stderr go beside the data folder, not into it, so they can be written whatever
    // the fault is.
    test::ChildProgram run(RAGDROP_BINARY,
                           {"--headless", "--autoplay", "--levels", "2", "--seed", "1", "--data-dir",
                            (dir / "data").string(), "--trace", (dir / "trace.jsonl").string()},
                           (dir / "stderr.txt").string());
    ASSERT_EQ(run.Wait(), 0);
    int saveErrors = 0, notices = 0;
    // Notices are counted before the filter, because a notice line need not be marked as an error.
    // After it, only errors that name the data folder are left; each must give the reason, and
    // those about the save are counted.
    for (const std::string& line : run.StderrLines()) {
        if (line.find("Notice shown: Progress cannot be saved: " + GetParam().reason) != std::string::npos)
            ++notices;
        if (line.find("[error]") == std::string::npos ||
            line.find((dir / "data").string()) == std::string::npos)
            continue;
        EXPECT_NE(line.find(GetParam().reason), std::string::npos) << "an error without its reason: " << line;
        if (line.find("save.chop") != std::string::npos) ++saveErrors;
    }
    EXPECT_GT(saveErrors, 0) << "the failed saves were not reported";
    EXPECT_EQ(notices, 1) << "the player is told once why progress is not saved";
    // Two wins reached the third level: the progress lived on in memory.
    std::ifstream trace(dir / "trace.jsonl");
    // Each level event overwrites this with the number after its last colon, so the level must be
    // the final field; stoi stops at the closing brace. The value -1 would mean that no level was
    // traced. Levels count from 0, so two wins lead to 0, 1 and then 2.
    int lastLevel = -1;
    for (std::string line; std::getline(trace, line);)
        if (line.find("\"ev\":\"level\"") != std::string::npos)
            lastLevel = std::stoi(line.substr(line.rfind(':') + 1));
    EXPECT_EQ(lastLevel, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StorageFaults,
    ::testing::Values(StorageFault{"FilesAreFolders", SaveFilesAreFolders, "Is a directory"},
                      StorageFault{"FullDisk", FullDisk, "No space left on device"},
                      StorageFault{"ReadOnlyMount", ReadOnlyMount, "Read-only file system"},
                      StorageFault{"NoWritePermission", NoWritePermission, "Permission denied"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rd
