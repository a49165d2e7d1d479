/*
 * Checks how PlayerPrefs moves values between memory and a JSON file in the data folder. Setters
 * and DeleteKey change memory, Save writes the file, and Reload drops unsaved changes and reads
 * the file again. The fixture can plant any bytes as the file and read the saved text back, so
 * tests can look at either side alone. Other tests make file operations fail, store values of the
 * wrong type or switch the data folder, and check the warnings as well as the values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"
#include "support/FaultyFileOps.h"

namespace rd {
namespace {

using test::FaultyFileOps;

class PlayerPrefsTest : public test::EngineFixture {
protected:
    std::string PrefsPath() const { return DataPath(PlayerPrefs::kFileName); }
    // Binary mode keeps the bytes exactly as given, which the invalid UTF-8 case needs. The
    // temporary stream closes at the end of the statement, so the file is complete before the next
    // call reads it.
    void WriteFile(const std::string& text) { std::ofstream(PrefsPath(), std::ios::binary) << text; }
    std::string ReadFile() {
        std::string text;
        EXPECT_TRUE(Storage::ReadAllText(PrefsPath(), text));
        return text;
    }
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
    PlayerPrefs::SetInt("IS_RATE", 1);
    PlayerPrefs::SetFloat("TimeShowAds", 45.0f);
    PlayerPrefs::SetFloat("Ratio", 0.1f);
    PlayerPrefs::SetString("DayClaimDailyReward", "2026-12-23 08:15:02");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("IS_RATE"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("TimeShowAds"), 45.0f);
    // 0.1f has no exact binary form, so equality here needs the file to carry enough digits to
    // restore the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("Ratio"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("DayClaimDailyReward"), "2026-12-23 08:15:02");
    // Looks at the file itself, so the test cannot pass on values that merely stayed in memory.
    EXPECT_EQ(nlohmann::json::parse(ReadFile())["IS_RATE"], 1);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostOnReload) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("a", 2);
    // Two unsaved edits in a row, a change and a removal. The reload must undo both and bring back
    // the saved 1.
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, SaveReplacesTheFileAndLeavesNoTemporaryBehind) {
    // No Reload follows, so "old" survives only if PlayerPrefs reads the file by itself before
    // Save replaces it.
    WriteFile(R"({"old": 1})");
    PlayerPrefs::SetInt("new", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Storage::List(dataDir.string()), std::vector<std::string>{"prefs.json"});
    auto saved = nlohmann::json::parse(ReadFile());
    EXPECT_EQ(saved["old"], 1);
    EXPECT_EQ(saved["new"], 2);
}

TEST_F(PlayerPrefsTest, FailedSaveReportsAndLeavesNoTemporaryBehind) {
    ExpectLog(LogLevel::Warning, "PlayerPrefs: cannot write");
    test::FaultyFileOps faults;
    // The rename comes after the temporary file has been written, so failing it is what would
    // leave prefs.json.tmp behind if Save did not remove it.
    faults.Fail(FaultyFileOps::Op::Rename, "prefs.json.tmp");
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Storage::List(dataDir.string()), std::vector<std::string>{});
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "PlayerPrefs: cannot write"));
}

TEST_F(PlayerPrefsTest, AFileThatCouldNotBeReadIsNotWrittenOver) {
    ExpectLog(LogLevel::Warning, "PlayerPrefs: cannot read");
    ExpectLog(LogLevel::Warning, "could not be read, so it is not written over");
    WriteFile(R"({"IS_RATE": 1, "CurrenRewardDay": 4})");
    {
        // The fault lasts for this block only; the reload after it needs a working read.
        test::FaultyFileOps faults;
        faults.Fail(FaultyFileOps::Op::Read, "prefs.json");
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("IS_RATE"), 0);
        PlayerPrefs::SetInt("CurrenRewardDay", 5);
        // Memory holds only CurrenRewardDay = 5 at this point, because the read failed. Writing
        // that out would lose the stored IS_RATE, so Save must refuse.
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("IS_RATE"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrenRewardDay"), 4);
}

class CorruptPrefsTest : public PlayerPrefsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptPrefsTest, CorruptFileReadsAsEmptyWithAWarning) {
    ExpectLog(LogLevel::Warning, "is not a JSON object; starting empty");
    WriteFile(GetParam());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // One warning for the load, though two lookups followed it.
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 1);
    // The next save writes a good file again.
    PlayerPrefs::SetInt("a", 3);
    // A corrupt file was read and found useless, so it may be replaced, unlike one that could not
    // be read at all.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

// The array and the string are valid JSON; they are rejected because the top level must be an
// object.
INSTANTIATE_TEST_SUITE_P(Texts, CorruptPrefsTest,
                         ::testing::Values("", "not json", R"({"a": 1)", "[1, 2]", "\"a\"", "\xff\xfe{}"),
                         ([](const auto& info) {
                             // Names are picked by position, so this list must match the order and
                             // number of the texts above. A text added without a name would index
                             // past the end.
                             static const char* names[] = {"Empty", "NotJson", "Unterminated",
                                                           "Array", "String",  "NotUtf8"};
                             return std::string(names[info.index]);
                         }));

TEST_F(PlayerPrefsTest, UnreadableFileReadsAsEmptyWithAWarning) {
    ExpectLog(LogLevel::Warning, "PlayerPrefs: cannot read");
    // A directory under the file's name makes reading fail even for a privileged user, whom
    // permission bits would not stop.
    std::filesystem::create_directory(PrefsPath());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("a", "none"), "none");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "PlayerPrefs: cannot read"));
}

TEST_F(PlayerPrefsTest, ValueOfTheWrongTypeReadsTheDefault) {
    WriteFile(R"({"i": 1, "f": 0.5, "s": "text", "big": 4294967296, "b": true, "n": null})");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    // 4294967296 is 2^32, so cutting it to 32 bits would give 0 instead of the default.
    EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);  // beyond 32 bits
    EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
    // Integers do not widen: a stored 1 reads as the default. A whole float such as 45.0f must
    // therefore be saved in a form that parses back as a float.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetString("n", "x"), "x");
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 0);
}

TEST_F(PlayerPrefsTest, ChangingTheDataFolderReadsThatFolder) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    std::filesystem::path other = dataDir / "other";
    ASSERT_TRUE(Storage::SetRoot(other.string()));
    // The 1 set for the first folder must not answer for the new one, so a change of root has to
    // drop the values held in memory.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(Storage::SetRoot(dataDir.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace
}  // namespace rd
