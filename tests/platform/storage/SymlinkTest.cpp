// A link planted in the data folder never makes a write land outside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Adds a folder next to the data folder, not inside it, for links to point at. A file that appears
// or changes there shows that a write followed a link out.
class SymlinkTest : public test::EngineFixture {
protected:
    void SetUp() override {
        // The base runs first because the outside path is derived from dataDir.
        EngineFixture::SetUp();
        outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside");
        fs::remove_all(outside);
        fs::create_directories(outside);
    }
    void TearDown() override {
        fs::remove_all(outside);
        EngineFixture::TearDown();
    }
    fs::path outside;
};

TEST_F(SymlinkTest, PlainWriteRefusesADanglingLink) {
    // The victim does not exist yet. An ordinary open for writing would follow the link and create
    // it.
    fs::create_symlink(outside / "victim", DataPath("save.chop"));
    AllowLog(LogLevel::Error, "save.chop");
    EXPECT_FALSE(Storage::WriteAllText(DataPath("save.chop"), "{}"));
    EXPECT_FALSE(fs::exists(outside / "victim"));
}

TEST_F(SymlinkTest, AtomicWriteReplacesTheLinkItselfAndLeavesItsTargetAlone) {
    std::string target = (outside / "victim").string();
    Storage::WriteAllText(target, "theirs");
    fs::create_symlink(target, DataPath("save.chop"));
    // Renaming a finished temporary file over a link replaces the link's own name, not the file it
    // points to. That is why "theirs" survives below.
    ASSERT_TRUE(Storage::WriteAllTextAtomic(DataPath("save.chop"), "{\"Level\":1}"));
    EXPECT_FALSE(fs::is_symlink(DataPath("save.chop")));
    std::string text;
    ASSERT_TRUE(Storage::ReadAllText(target, text));
    EXPECT_EQ(text, "theirs");
    ASSERT_TRUE(Storage::ReadAllText(DataPath("save.chop"), text));
    EXPECT_EQ(text, "{\"Level\":1}");
}

TEST_F(SymlinkTest, AtomicWriteRefusesALinkPlantedAsItsTemporaryFile) {
    fs::create_symlink(outside / "victim", DataPath("save.chop.tmp"));
    AllowLog(LogLevel::Error, "save.chop.tmp");
    // The result is not checked: what matters is that nothing was created through the link.
    Storage::WriteAllTextAtomic(DataPath("save.chop"), "{}");
    EXPECT_FALSE(fs::exists(outside / "victim"));
}

}  // namespace
}  // namespace rd
