/*
 * Checks that the player's record survives launches, saves, damaged files and disk faults, on
 * files in the test's data folder. A save goes through three names: the new text is written to
 * save.chop.tmp, save.chop is renamed to save.chop.bak, and the temporary file is then renamed to
 * save.chop. Tests plant files with Write, call Launch, and compare the loaded fields, the log and
 * the files left behind. Injected faults live in a block of their own, so the checks after it run
 * without them. Launch replaces the system, so references from an earlier Launch must not be used
 * after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "persistence/FileManager.h"
#include "persistence/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "support/FaultyFileOps.h"
#include "support/GameFixture.h"

namespace rd {
namespace {

// Compared byte for byte, so the key order, the missing spaces and every default are part of the
// check. Adding or moving a field of the record changes this text.
const std::string kFresh =
    R"({"Level":0,"Gem":0,"NamePlayer":"","IsHapic":true,"IsSound":true,"IsMusic":true,)"
    R"("PlayerRank":{"rank":1000,"score":0},"IDSkinSelected":0,)"
    R"("SkinDatas":[true,false,false,false,false,false,false,false,false,false],)"
    R"("SkinAdsDatas":{"keyData":[],"valueData":[]},"CountSpin":0})";

/// A save system on the real skin catalogue; each Launch is a fresh start of the program.
class SaveSystemTest : public test::GameFixture {
protected:
    // The ownership flags are read from the catalogue once and handed to every Launch of the test,
    // so they need no change here when a default skin changes.
    void SetUp() override {
        GameFixture::SetUp();
        for (const SkinData& s : DefaultData().skins) defaultSkins.push_back(s.isDefault);
    }
    // Assigning to the owning pointer destroys the previous system. The default skins are set
    // before LoadOrCreate because the loaded skin list is fitted to them.
    SaveSystem& Launch() {
        system = std::make_unique<SaveSystem>();
        system->_defaultSkins = defaultSkins;
        system->LoadOrCreate();
        return *system;
    }
    // Binary mode keeps the bytes as given, so they can be compared exactly later. The stream is a
    // temporary and closes at the end of the statement, before a Launch reads the file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(DataPath(name), std::ios::binary) << text;
    }
    std::vector<bool> defaultSkins;
    /// A record written without the skin fields is fitted to the catalogue with warnings.
    void AllowRepairs() {
        AllowLog(LogLevel::Warning, "save.chop: SkinDatas has");
        AllowLog(LogLevel::Warning, "save.chop: IDSkinSelected");
    }
    std::unique_ptr<SaveSystem> system;
};

// There is no earlier save to rotate on the first launch, yet a backup file is created, with
// nothing in it. A remaining temporary file would mean that the save did not finish.
TEST_F(SaveSystemTest, FirstLaunchWritesTheFreshRecordAndAnEmptyBackup) {
    Launch();
    EXPECT_EQ(ReadFile("save.chop"), kFresh);
    ASSERT_TRUE(FileExists("save.chop.bak"));
    EXPECT_EQ(ReadFile("save.chop.bak"), "");
    EXPECT_FALSE(FileExists("save.chop.tmp"));
    EXPECT_EQ(log->Count(LogLevel::Info, "Init data successful"), 1);
}

// The backup must equal the whole text of the save before: after saving Gem 10 and then 20,
// save.chop.bak is the file written for 10.
TEST_F(SaveSystemTest, EachSaveRotatesThePreviousFileIntoTheBackup) {
    SaveSystem& s = Launch();
    s.saveData.Gem = 10;
    s.SaveDataToDisk();
    std::string first = ReadFile("save.chop");
    s.saveData.Gem = 20;
    s.SaveDataToDisk();
    EXPECT_EQ(ReadFile("save.chop.bak"), first);
    EXPECT_NE(ReadFile("save.chop").find("\"Gem\":20"), std::string::npos);
}

// CountSpin and IsMusic are absent from the file and keep the values of a new record, 0 and true.
// An unknown key has no field to hold it, so it can't return when the record is written.
TEST_F(SaveSystemTest, MissingKeysKeepTheirValuesAndUnknownKeysAreDroppedAtTheNextSave) {
    AllowRepairs();
    Write("save.chop", R"({"Level":3,"Gem":7,"Bogus":{"x":1}})");
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, 3);
    EXPECT_EQ(s.saveData.Gem, 7);
    EXPECT_EQ(s.saveData.CountSpin, 0);
    EXPECT_TRUE(s.saveData.IsMusic);
    s.SaveDataToDisk();
    EXPECT_EQ(ReadFile("save.chop").find("Bogus"), std::string::npos);
}

// Keys [2,5,2] with values [1,3] make the pairs 2:1 and 5:3. The third key has no value and is
// dropped, so it doesn't replace the first 2.
TEST_F(SaveSystemTest, SkinAdsDatasPairsUpToTheShorterListAndALaterKeyWins) {
    AllowRepairs();
    Write("save.chop", R"({"SkinAdsDatas":{"keyData":[2,5,2],"valueData":[1,3]}})");
    SaveSystem& s = Launch();
    s.SaveDataToDisk();
    EXPECT_NE(ReadFile("save.chop").find(R"("SkinAdsDatas":{"keyData":[2,5],"valueData":[1,3]})"),
              std::string::npos);

    // Both keys have a value this time: 1:5 is read first and 1:6 replaces it, leaving a single
    // entry.
    Write("save.chop", R"({"SkinAdsDatas":{"keyData":[1,1],"valueData":[5,6]}})");
    SaveSystem& again = Launch();
    again.SaveDataToDisk();
    EXPECT_NE(ReadFile("save.chop").find(R"("SkinAdsDatas":{"keyData":[1],"valueData":[6]})"),
              std::string::npos);
}

// The amount is above 4294967295, so 32 bits could not hold it, and its last digits would show a
// loss of precision on the way through the file.
TEST_F(SaveSystemTest, GemKeepsSixtyFourBits) {
    SaveSystem& s = Launch();
    s.saveData.Gem = 5'000'000'000'123;
    s.SaveDataToDisk();
    EXPECT_EQ(Launch().saveData.Gem, 5'000'000'000'123);
}

TEST_F(SaveSystemTest, AfterDeleteTheNextSaveWritesTheRecordInPlaceAndKeepsTheBackup) {
    SaveSystem& s = Launch();
    s.saveData.Level = 6;
    s.SaveDataToDisk();
    // At this point the backup is the fresh record that the launch wrote. DeleteFile removes
    // save.chop, which leaves the next save nothing to rotate, so this text must still be there at
    // the end.
    std::string backup = ReadFile("save.chop.bak");
    s.DeleteFile();
    EXPECT_EQ(log->Count(LogLevel::Info, "Clear data successful"), 1);
    EXPECT_FALSE(FileExists("save.chop"));

    s.saveData.Level = 7;
    s.SaveDataToDisk();
    EXPECT_NE(ReadFile("save.chop").find("\"Level\":7"), std::string::npos);
    EXPECT_FALSE(FileExists("save.chop.tmp"));
    EXPECT_EQ(ReadFile("save.chop.bak"), backup);
    EXPECT_EQ(Launch().saveData.Level, 7);
}

// The problem is the part of the error that differs between the rows; the first row makes it
// "save.chop is empty; kept as".
struct Damage {
    const char* name;
    const char* text;
    const char* problem;
};

class DamagedSave : public SaveSystemTest, public ::testing::WithParamInterface<Damage> {};

// The fields come from the backup, the damaged bytes end up unchanged in save.chop.corrupt, and
// the launch itself writes the loaded record back to save.chop.
TEST_P(DamagedSave, LoadsTheBackupAndKeepsTheDamagedFileAside) {
    ExpectLog(LogLevel::Error, std::string("save.chop is ") + GetParam().problem + "; kept as");
    AllowRepairs();
    Write("save.chop", GetParam().text);
    Write("save.chop.bak", R"({"Level":2,"Gem":40})");
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, 2);
    EXPECT_EQ(s.saveData.Gem, 40);
    EXPECT_EQ(ReadFile("save.chop.corrupt"), GetParam().text);
    EXPECT_TRUE(log->Contains(LogLevel::Error, std::string("save.chop is ") + GetParam().problem));
    // The record is on disk again, so the next save rotates normally.
    EXPECT_NE(ReadFile("save.chop").find("\"Level\":2"), std::string::npos);
    s.SaveDataToDisk();
    EXPECT_NE(ReadFile("save.chop.bak").find("\"Level\":2"), std::string::npos);
}

// Each of the two files is kept aside under its own name, so neither text is lost, and the fresh
// record is on disk before any save is asked for.
TEST_P(DamagedSave, WithoutAUsableBackupStartsAFreshRecord) {
    ExpectLog(LogLevel::Error, "save.chop.bak is not valid JSON; starting a fresh record");
    Write("save.chop", GetParam().text);
    Write("save.chop.bak", "{trunc");
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.PlayerRank.rank, 1000);
    EXPECT_EQ(ReadFile("save.chop"), kFresh);
    EXPECT_EQ(ReadFile("save.chop.corrupt"), GetParam().text);
    EXPECT_EQ(ReadFile("save.chop.bak.corrupt"), "{trunc");
}

// The rows fail at different stages: no text, text that the parser rejects, and valid JSON whose
// top value is an array. The last shows that a successful parse is not enough.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedSave,
                         ::testing::Values(Damage{"Empty", "", "empty"},
                                           Damage{"Truncated", R"({"Level":3,"Gem)", "not valid JSON"},
                                           Damage{"NotAnObject", "[1,2,3]", "not a JSON object"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The files stand as they do after save.chop became the backup and before the temporary file took
// its name. Level 5 is the newer record and wins over 4. The backup stays as it was, because the
// recovery doesn't rotate it.
TEST_F(SaveSystemTest, ACrashBetweenTheRenamesIsRecoveredFromTheTemporaryFile) {
    ExpectLog(LogLevel::Warning, "Recovered save.chop from an interrupted save");
    AllowRepairs();
    Write("save.chop.bak", R"({"Level":4})");
    Write("save.chop.tmp", R"({"Level":5})");
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, 5);
    EXPECT_NE(ReadFile("save.chop").find("\"Level\":5"), std::string::npos);
    EXPECT_EQ(ReadFile("save.chop.bak"), R"({"Level":4})");
    EXPECT_FALSE(FileExists("save.chop.tmp"));
}

// The temporary file ends in the middle of a key, so save.chop is still the last whole record and
// the remnant is deleted. A complete temporary file beside an existing save.chop does win, as the
// FirstRenameFails row further down shows.
TEST_F(SaveSystemTest, ACrashWhileWritingTheTemporaryFileKeepsTheLastSave) {
    AllowRepairs();
    Write("save.chop", R"({"Level":3})");
    Write("save.chop.tmp", R"({"Lev)");
    EXPECT_EQ(Launch().saveData.Level, 3);
    EXPECT_FALSE(FileExists("save.chop.tmp"));
}

struct Hostile {
    const char* name;
    const char* json;
    int level;
    int worn;
    size_t skins;
    int64_t gem;
    const char* warning;
};

class HostileValues : public SaveSystemTest, public ::testing::WithParamInterface<Hostile> {};

// A row can be wrong in several fields at once. It names one warning, and the others are let
// through by their common prefix.
TEST_P(HostileValues, AreRepairedOrIgnoredWithAWarning) {
    ExpectLog(LogLevel::Warning, GetParam().warning);
    AllowLog(LogLevel::Warning, "save.chop: ");
    Write("save.chop", GetParam().json);
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, GetParam().level);
    EXPECT_EQ(s.saveData.IDSkinSelected, GetParam().worn);
    EXPECT_EQ(s.saveData.SkinDatas.size(), GetParam().skins);
    EXPECT_TRUE(s.saveData.SkinDatas.at(0)) << "the default skin is always owned";
    EXPECT_EQ(s.saveData.Gem, GetParam().gem);
}

// The catalogue has 10 skins, so a list of 3 is filled up and one of 12 is cut. In the first row
// entry 0 is false in the file and still ends as owned, while skin 2 stays worn because its entry
// is true. Skins 42 and -1 fall back to 0. A Gem of 1.5 is a number and is rounded to 2, but the
// text "five" is no number and leaves Level at 0.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileValues,
    ::testing::Values(
        Hostile{"ShortSkinList", R"({"IDSkinSelected":2,"SkinDatas":[false,false,true]})", 0, 2, 10, 0,
                "SkinDatas has 3 entries for 10 skins"},
        Hostile{"LongSkinList",
                R"({"SkinDatas":[true,true,true,true,true,true,true,true,true,true,true,true]})", 0, 0, 10, 0,
                "SkinDatas has 12 entries for 10 skins"},
        Hostile{"WornSkinOutOfRange", R"({"IDSkinSelected":42,"SkinDatas":[true]})", 0, 0, 10, 0,
                "IDSkinSelected 42 names no skin"},
        Hostile{"NegativeLevel", R"({"Level":-3,"IDSkinSelected":-1})", 0, 0, 10, 0, "Level -3 is below 0"},
        Hostile{"WrongTypesKeepTheFields",
                R"({"Level":"five","Gem":1.5,"IDSkinSelected":true,"SkinDatas":[1,2]})", 0, 0, 10, 2,
                "\"Level\" is not an integer; the field keeps its value"},
        Hostile{"LevelBeyond32Bits", R"({"Level":99999999999,"Gem":-12})", 2147483647, 0, 10, 0,
                "\"Level\" is 99999999999, out of range; read as 2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lower bound of 0 belongs to single fields: Gem and CountSpin are raised to it, while a rank
// of -7 passes unchanged. A bound for all integers would break the rank.
TEST_F(SaveSystemTest, NegativeGemsAndSpinsAreRaisedToZeroEachWithAWarning) {
    AllowRepairs();
    ExpectLog(LogLevel::Warning, "save.chop: Gem -5 is below 0; using 0");
    ExpectLog(LogLevel::Warning, "save.chop: CountSpin -2 is below 0; using 0");
    Write("save.chop", R"({"Level":4,"Gem":-5,"CountSpin":-2,"PlayerRank":{"rank":-7,"score":-1}})");
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, 4);
    EXPECT_EQ(s.saveData.Gem, 0);
    EXPECT_EQ(s.saveData.CountSpin, 0);
    EXPECT_EQ(s.saveData.PlayerRank.rank, -7) << "a rank the leaderboard can reach";
}

// A failed read empties the caller's string, so the old "x" can't be taken for file content.
// Deleting a file that isn't there counts as success, while reading or moving one fails. Names are
// relative to the data folder, and the messages give the full path.
TEST_F(SaveSystemTest, FileManagerReportsFailuresWithItsMessages) {
    ExpectLog(LogLevel::Error, "Failed to read from");
    ExpectLog(LogLevel::Error, "Failed to move file from");
    std::string text = "x";
    EXPECT_FALSE(FileManager::LoadFromFile("missing.txt", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(
        log->Contains(LogLevel::Error, "Failed to read from " + DataPath("missing.txt") + " with exception"));
    EXPECT_FALSE(FileManager::MoveFile("missing.txt", "other.txt"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to move file from " + DataPath("missing.txt") +
                                                   " to " + DataPath("other.txt") + " with exception"));
    EXPECT_TRUE(FileManager::DeleteFile("missing.txt"));
}

// ---- Faults on the way to disk. Each case starts from two saves (the backup at level 6, the
// save at level 7, both with 123456 gems), runs into a fault, and then a clean launch must still
// find the newest record the player had.

using Op = test::FaultyFileOps::Op;

// The run member is a plain function pointer, so the lambdas below can't capture anything and get
// the system, the faults and the folder as arguments. Rows that delete a file themselves set
// injects to false, as they cause no injected failure.
struct Fault {
    const char* name;
    void (*run)(SaveSystem& s, test::FaultyFileOps& faults, const std::filesystem::path& folder);
    int level;  // what the clean launch afterwards finds
    bool injects;
    std::vector<std::pair<LogLevel, const char*>> logs;
};

class SaveFault : public SaveSystemTest, public ::testing::WithParamInterface<Fault> {};

// The level tells which of the two saves was found, or whether a later one was. The gems are the
// same in both and 0 in a fresh record, so they show that progress was not reset.
TEST_P(SaveFault, LosesNoProgress) {
    for (const auto& [level, fragment] : GetParam().logs) ExpectLog(level, fragment);
    AllowLog(LogLevel::Error, "Failed to ");
    SaveSystem& s = Launch();
    s.saveData.Gem = 123456;
    s.saveData.Level = 6;
    s.SaveDataToDisk();
    s.saveData.Level = 7;
    s.SaveDataToDisk();
    {
        // The injection ends with this block, before the clean launch. Comparing failures with
        // injects keeps a row from passing when the save code no longer reaches the operation that
        // should fail.
        test::FaultyFileOps faults;
        GetParam().run(s, faults, dataDir);
        EXPECT_EQ(faults.failures() > 0, GetParam().injects) << "the injected fault was never reached";
    }
    SaveSystem& after = Launch();
    EXPECT_EQ(after.saveData.Level, GetParam().level);
    EXPECT_EQ(after.saveData.Gem, 123456);
    EXPECT_EQ(after.saveData.PlayerRank.rank, 1000) << "not a fresh record";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFault,
    ::testing::Values(
        Fault{"FirstRenameFails",
              [](SaveSystem& s, test::FaultyFileOps& f, const std::filesystem::path&) {
                  // save.chop stays in place at level 7 and the new record remains in the
                  // temporary file. The next launch has to prefer that file, or level 8 would be
                  // lost.
                  f.Fail(Op::Rename, "save.chop");
                  s.saveData.Level = 8;
                  s.SaveDataToDisk();
              },
              8,
              true,
              {{LogLevel::Error, "Failed to move file from"},
               {LogLevel::Warning, "Recovered save.chop from an interrupted save"}}},
        Fault{"SecondRenameFailsThenTheGameSavesAgain",
              [](SaveSystem& s, test::FaultyFileOps& f, const std::filesystem::path&) {
                  // After this failure the backup holds level 7, save.chop is gone, and level 8 is
                  // in the temporary file alone. The next save must cope with the missing
                  // save.chop and still bring level 9 to disk.
                  f.Fail(Op::Rename, "save.chop.tmp");
                  s.saveData.Level = 8;
                  s.SaveDataToDisk();
                  s.saveData.Level = 9;
                  s.SaveDataToDisk();
              },
              9,
              true,
              {{LogLevel::Error, "Failed to move file from"}}},
        Fault{"SecondRenameFailsThenTheNextWriteFails",
              [](SaveSystem& s, test::FaultyFileOps& f, const std::filesystem::path&) {
                  f.Fail(Op::Rename, "save.chop.tmp");
                  s.saveData.Level = 8;
                  s.SaveDataToDisk();
                  // The temporary file was the one place that held level 8, and the save of level
                  // 9 writes to that same name. Level 8 must therefore have moved elsewhere before
                  // the write, or this failure would lose it.
                  f.Fail(Op::Write, "save.chop.tmp");
                  s.saveData.Level = 9;
                  s.SaveDataToDisk();
              },
              8,
              true,
              {{LogLevel::Error, "Failed to move file from"}, {LogLevel::Error, "Failed to write to"}}},
        Fault{"StatFailsWhileSaving",
              [](SaveSystem& s, test::FaultyFileOps& f, const std::filesystem::path&) {
                  // Without the check the save can't know whether there is a file to rotate. It
                  // leaves level 8 in the temporary file, and the next launch recovers it from
                  // there.
                  f.Fail(Op::Stat, "save.chop");
                  s.saveData.Level = 8;
                  s.SaveDataToDisk();
              },
              8,
              true,
              {{LogLevel::Error, "Failed to exists file"},
               {LogLevel::Warning, "Recovered save.chop from an interrupted save"}}},
        Fault{"SaveDeletedWithAGoodBackup",
              [](SaveSystem&, test::FaultyFileOps&, const std::filesystem::path& folder) {
                  // Removed behind the system's back with no save afterwards, so the backup at
                  // level 6 is the newest record left on disk.
                  std::filesystem::remove(folder / "save.chop");
              },
              6,
              false,
              {{LogLevel::Warning, "save.chop is missing; loading save.chop.bak"}}},
        Fault{"SaveDeletedThenTheGameSaves",
              [](SaveSystem& s, test::FaultyFileOps&, const std::filesystem::path& folder) {
                  // The running system still has the record in memory, so a save writes level 8
                  // although there is no file to rotate, and nothing is logged.
                  std::filesystem::remove(folder / "save.chop");
                  s.saveData.Level = 8;
                  s.SaveDataToDisk();
              },
              8,
              false,
              {}},
        Fault{"StatFailsAtStartUp",
              [](SaveSystem&, test::FaultyFileOps& f, const std::filesystem::path&) {
                  // A failed check is not the same as a missing file: save.chop still holds level
                  // 7. If this start loaded the backup and kept saving, its level 0 would replace
                  // the newer record, so saving is turned off and the clean launch finds 7.
                  f.Fail(Op::Stat, "save.chop");
                  SaveSystem started;
                  started.LoadOrCreate();
                  EXPECT_EQ(started.saveData.Level, 6) << "plays on the backup";
                  started.saveData.Level = 0;
                  started.SaveDataToDisk();
              },
              7,
              true,
              {{LogLevel::Error, "save.chop cannot be checked; playing on save.chop.bak with saving off"},
               {LogLevel::Error, "Saving is off for this run"}}},
        Fault{"ReadFailsAtStartUp",
              [](SaveSystem&, test::FaultyFileOps& f, const std::filesystem::path&) {
                  // The same rule applies when the file is there but can't be read: the failure
                  // says nothing about its content, so it is neither treated as damaged nor
                  // overwritten.
                  f.Fail(Op::Read, "save.chop");
                  SaveSystem started;
                  started.LoadOrCreate();
                  started.saveData.Level = 0;
                  started.SaveDataToDisk();
              },
              7,
              true,
              {{LogLevel::Error, "Failed to read from"},
               {LogLevel::Error, "save.chop cannot be read; playing on save.chop.bak with saving off"},
               {LogLevel::Error, "Saving is off for this run"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeping a damaged file aside is a rename, and here that rename fails. A later save would then
// destroy the damaged text, which may still be of use, so the game plays on the backup and
// SaveProblem gives the reason. Both files must be unchanged at the end, and no temporary file may
// be left.
TEST_F(SaveSystemTest, ADamagedSaveThatCannotBeKeptAsideIsNeverOverwritten) {
    ExpectLog(LogLevel::Error, "save.chop is not valid JSON and cannot be kept aside as save.chop.corrupt");
    ExpectLog(LogLevel::Error, "Failed to move file from");
    ExpectLog(LogLevel::Error, "Saving is off for this run");
    AllowRepairs();
    Write("save.chop", R"({"Level":7,"Ge)");
    Write("save.chop.bak", R"({"Level":6,"Gem":123456})");
    {
        test::FaultyFileOps faults;
        faults.Fail(Op::Rename, "save.chop");
        SaveSystem& s = Launch();
        EXPECT_EQ(s.saveData.Level, 6);
        EXPECT_EQ(s.saveData.Gem, 123456);
        s.SaveDataToDisk();
        EXPECT_EQ(s.SaveProblem(),
                  "save.chop is not valid JSON and cannot be kept aside as save.chop.corrupt");
    }
    EXPECT_EQ(ReadFile("save.chop"), R"({"Level":7,"Ge)");
    EXPECT_EQ(ReadFile("save.chop.bak"), R"({"Level":6,"Gem":123456})");
    EXPECT_FALSE(FileExists("save.chop.tmp"));
}

TEST_F(SaveSystemTest, EachFailedSaveReportsTheFileSystemsReasonUntilASaveGetsThrough) {
    AllowLog(LogLevel::Error, "Failed to ");
    SaveSystem& s = Launch();
    std::vector<std::string> reported;
    // The listener belongs to this one system, so the test makes all its saves without another
    // Launch.
    s.OnSaveFailed.AddListener([&](const std::string& reason) { reported.push_back(reason); });
    {
        test::FaultyFileOps faults;
        // Each Fail is used up by one matching call. The first save meets the write and the remove
        // fault, the second the rename fault, and the third none.
        faults.Fail(Op::Write, "save.chop.tmp");
        faults.Fail(Op::Rename, "save.chop.tmp");
        faults.Fail(Op::Remove, "save.chop.tmp");
        s.SaveDataToDisk();  // the write fails, then the clean-up: the write's reason counts
        s.SaveDataToDisk();  // the write works, the rename fails
        EXPECT_EQ(s.SaveProblem(), "Input/output error (injected)");
        s.SaveDataToDisk();
    }
    // Three operations failed but two saves did, so there are two reports: the failed clean-up
    // adds none of its own. The save that got through also cleared SaveProblem.
    EXPECT_EQ(reported, std::vector<std::string>(2, "Input/output error (injected)"));
    EXPECT_EQ(s.SaveProblem(), "");
}

// Values an outside editor writes: a number in another form is read as the nearest integer the
// field holds; a value of another type is taken from the backup when the backup holds it.
struct OutsideEdit {
    const char* name;
    const char* save;
    const char* backup;  // null: no backup file
    int32_t level;
    int64_t gem;
    int32_t rank;
    const char* warning;
};

class OutsideEdits : public SaveSystemTest, public ::testing::WithParamInterface<OutsideEdit> {};

// The count at the end covers all warnings of the launch, so a second message about the same
// field, or a repair of another one, fails the row.
TEST_P(OutsideEdits, AreReadAsTheNearestIntegerOrTakenFromTheBackupWithOneWarning) {
    const OutsideEdit& c = GetParam();
    ExpectLog(LogLevel::Warning, c.warning);
    Write("save.chop", c.save);
    if (c.backup) Write("save.chop.bak", c.backup);
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, c.level);
    EXPECT_EQ(s.saveData.Gem, c.gem);
    EXPECT_EQ(s.saveData.PlayerRank.rank, c.rank);
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 1);
}

// Every row holds the skin fields whole, so the one warning is the edit's.
#define SKINS \
    "\"IDSkinSelected\":0,\"SkinDatas\":[true,false,false,false,false,false,false,false,false,false]"
// Rounding gives 7 for 6.6, and 7.0 is reported although its value doesn't change. Values out of
// range stop at the limit of their field: 1e30 at the 64-bit maximum, a rank of -3000000000 at
// -2147483648. The backup supplies the faulty field alone: Level stays 7 while Gem comes from a
// backup at level 6. Text is not converted, so "1" with "2" in the backup leaves 0. A file without
// PlayerRank reads as rank 0, not as the 1000 of a fresh record.
INSTANTIATE_TEST_SUITE_P(
    Edits, OutsideEdits,
    ::testing::Values(
        OutsideEdit{"LevelWrittenAsAFloat", R"({"Level":7.0,"Gem":5,)" SKINS "}", nullptr, 7, 5, 0,
                    "save.chop: \"Level\" is 7.0; read as 7"},
        OutsideEdit{"LevelWithAFraction", R"({"Level":6.6,)" SKINS "}", nullptr, 7, 0, 0,
                    "\"Level\" is 6.6; read as 7"},
        OutsideEdit{"GemBeyondSixtyFourBits", R"({"Gem":1e30,)" SKINS "}", nullptr, 0,
                    std::numeric_limits<int64_t>::max(), 0, "\"Gem\" is 1e+30; read as 9223372036854775807"},
        OutsideEdit{"RankBelowThirtyTwoBits", R"({"PlayerRank":{"rank":-3000000000},)" SKINS "}", nullptr, 0,
                    0, std::numeric_limits<int32_t>::min(),
                    "\"PlayerRank.rank\" is -3000000000, out of range; read as -2147483648"},
        OutsideEdit{"GemAsTextTakenFromTheBackup", R"({"Level":7,"Gem":"123456",)" SKINS "}",
                    R"({"Level":6,"Gem":123456})", 7, 123456, 0,
                    "\"Gem\" is not an integer; taken from save.chop.bak"},
        OutsideEdit{"RankObjectTakenFromTheBackup", R"({"PlayerRank":[1],)" SKINS "}",
                    R"({"PlayerRank":{"rank":12,"score":3}})", 0, 0, 12,
                    "\"PlayerRank\" is not an object; taken from save.chop.bak"},
        OutsideEdit{"GemAsTextWithoutABackupKeepsItsValue", R"({"Level":7,"Gem":"123456",)" SKINS "}",
                    nullptr, 7, 0, 0, "\"Gem\" is not an integer; the field keeps its value"},
        OutsideEdit{"GemAsTextInTheBackupToo", R"({"Gem":"1",)" SKINS "}", R"({"Gem":"2"})", 0, 0, 0,
                    "\"Gem\" is not an integer; the field keeps its value"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef SKINS

}  // namespace
}  // namespace rd
