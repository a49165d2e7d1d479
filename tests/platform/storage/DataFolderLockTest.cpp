/*
 * Checks that DataFolderLock gives a folder to one holder at a time. Each test gets a fresh
 * temporary tree with the folders a and b. Acquire reports a refusal through its result and the
 * error string, and a lock ends with Release or with its holder's lifetime.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "platform/storage/DataFolderLock.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that overlap in separate trees. remove_all then clears
        // what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("ragdrop-lock-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Folder(const char* name) const { return (root / name).string(); }
    fs::path root;
};

TEST_F(DataFolderLockTest, ASecondHolderOfOneFolderIsRefusedUntilTheFirstLetsGo) {
    DataFolderLock first, second;
    std::string error;
    ASSERT_TRUE(first.Acquire(Folder("a"), error)) << error;
    // Both holders live in one process, so the lock must also conflict within a process. One owned
    // by the process, such as a POSIX fcntl record lock, would let the second holder in.
    EXPECT_FALSE(second.Acquire(Folder("a"), error));
    EXPECT_EQ(error, "the data folder '" + Folder("a") + "' is in use by another running instance");
    EXPECT_FALSE(second.held());

    first.Release();
    EXPECT_TRUE(second.Acquire(Folder("a"), error)) << error;
}

TEST_F(DataFolderLockTest, OtherFoldersAreFree) {
    DataFolderLock a, b;
    std::string error;
    ASSERT_TRUE(a.Acquire(Folder("a"), error));
    EXPECT_TRUE(b.Acquire(Folder("b"), error)) << error;
}

TEST_F(DataFolderLockTest, ALockGoesWithItsHolder) {
    std::string error;
    {
        DataFolderLock first;
        ASSERT_TRUE(first.Acquire(Folder("a"), error));
    }
    DataFolderLock next;
    EXPECT_TRUE(next.Acquire(Folder("a"), error)) << error;
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsReported) {
    DataFolderLock lock;
    std::string error;
    // SetUp does not create this folder, and Acquire is expected to report that rather than create
    // it.
    EXPECT_FALSE(lock.Acquire(Folder("missing"), error));
    EXPECT_NE(error.find("cannot open the lock file"), std::string::npos) << error;
}

}  // namespace
}  // namespace rd
