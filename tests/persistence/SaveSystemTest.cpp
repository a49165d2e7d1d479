#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "persistence/FileManager.h"
#include "persistence/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "support/GameFixture.h"

namespace rd {
namespace {

const std::string kFresh =
    R"({"Level":0,"Gem":0,"NamePlayer":"","IsHapic":true,"IsSound":true,"IsMusic":true,)"
    R"("PlayerRank":{"rank":1000,"score":0},"IDSkinSelected":0,)"
    R"("SkinDatas":[true,false,false,false,false,false,false,false,false,false],)"
    R"("SkinAdsDatas":{"keyData":[],"valueData":[]},"CountSpin":0})";

/// A save system on the real skin catalogue; each Launch is a fresh start of the program.
class SaveSystemTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const SkinData& s : DefaultData().skins) defaultSkins.push_back(s.isDefault);
    }
    SaveSystem& Launch() {
        system = std::make_unique<SaveSystem>();
        system->_defaultSkins = defaultSkins;
        system->LoadOrCreate();
        return *system;
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(DataPath(name), std::ios::binary) << text;
    }
    std::vector<bool> defaultSkins;
    std::unique_ptr<SaveSystem> system;
};

TEST_F(SaveSystemTest, FirstLaunchWritesTheFreshRecordAndAnEmptyBackup) {
    Launch();
    EXPECT_EQ(ReadFile("save.chop"), kFresh);
    ASSERT_TRUE(FileExists("save.chop.bak"));
    EXPECT_EQ(ReadFile("save.chop.bak"), "");
    EXPECT_FALSE(FileExists("save.chop.tmp"));
    EXPECT_EQ(log->Count(LogLevel::Info, "Init data successful"), 1);
}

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

TEST_F(SaveSystemTest, MissingKeysKeepTheirValuesAndUnknownKeysAreDroppedAtTheNextSave) {
    Write("save.chop", R"({"Level":3,"Gem":7,"Bogus":{"x":1}})");
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, 3);
    EXPECT_EQ(s.saveData.Gem, 7);
    EXPECT_EQ(s.saveData.CountSpin, 0);
    EXPECT_TRUE(s.saveData.IsMusic);
    s.SaveDataToDisk();
    EXPECT_EQ(ReadFile("save.chop").find("Bogus"), std::string::npos);
}

TEST_F(SaveSystemTest, SkinAdsDatasPairsUpToTheShorterListAndALaterKeyWins) {
    Write("save.chop", R"({"SkinAdsDatas":{"keyData":[2,5,2],"valueData":[1,3]}})");
    SaveSystem& s = Launch();
    s.SaveDataToDisk();
    EXPECT_NE(ReadFile("save.chop").find(R"("SkinAdsDatas":{"keyData":[2,5],"valueData":[1,3]})"), std::string::npos);

    Write("save.chop", R"({"SkinAdsDatas":{"keyData":[1,1],"valueData":[5,6]}})");
    SaveSystem& again = Launch();
    again.SaveDataToDisk();
    EXPECT_NE(ReadFile("save.chop").find(R"("SkinAdsDatas":{"keyData":[1],"valueData":[6]})"), std::string::npos);
}

TEST_F(SaveSystemTest, GemKeepsSixtyFourBits) {
    SaveSystem& s = Launch();
    s.saveData.Gem = 5'000'000'000'123;
    s.SaveDataToDisk();
    EXPECT_EQ(Launch().saveData.Gem, 5'000'000'000'123);
}

TEST_F(SaveSystemTest, AfterDeleteTheRunSkipsSavesAndTheNextLaunchStartsFresh) {
    SaveSystem& s = Launch();
    s.saveData.Level = 6;
    s.SaveDataToDisk();
    std::string backup = ReadFile("save.chop.bak");
    s.DeleteFile();
    EXPECT_EQ(log->Count(LogLevel::Info, "Clear data successful"), 1);
    EXPECT_FALSE(FileExists("save.chop"));

    s.SaveDataToDisk();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to move file from"));
    EXPECT_FALSE(FileExists("save.chop"));
    EXPECT_FALSE(FileExists("save.chop.tmp"));
    EXPECT_EQ(ReadFile("save.chop.bak"), backup);

    EXPECT_EQ(Launch().saveData.Level, 0);
    EXPECT_EQ(ReadFile("save.chop"), kFresh);
}

struct Damage {
    const char* name;
    const char* text;
    const char* problem;
};

class DamagedSave : public SaveSystemTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSave, LoadsTheBackupAndKeepsTheDamagedFileAside) {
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

TEST_P(DamagedSave, WithoutAUsableBackupStartsAFreshRecord) {
    Write("save.chop", GetParam().text);
    Write("save.chop.bak", "{trunc");
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.PlayerRank.rank, 1000);
    EXPECT_EQ(ReadFile("save.chop"), kFresh);
    EXPECT_EQ(ReadFile("save.chop.corrupt"), GetParam().text);
    EXPECT_EQ(ReadFile("save.chop.bak.corrupt"), "{trunc");
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSave,
                         ::testing::Values(Damage{"Empty", "", "empty"},
                                           Damage{"Truncated", R"({"Level":3,"Gem)", "not valid JSON"},
                                           Damage{"NotAnObject", "[1,2,3]", "not a JSON object"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveSystemTest, ACrashBetweenTheRenamesIsRecoveredFromTheTemporaryFile) {
    Write("save.chop.bak", R"({"Level":4})");
    Write("save.chop.tmp", R"({"Level":5})");
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, 5);
    EXPECT_NE(ReadFile("save.chop").find("\"Level\":5"), std::string::npos);
    EXPECT_EQ(ReadFile("save.chop.bak"), R"({"Level":4})");
    EXPECT_FALSE(FileExists("save.chop.tmp"));
}

TEST_F(SaveSystemTest, ACrashWhileWritingTheTemporaryFileKeepsTheLastSave) {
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
};

class HostileValues : public SaveSystemTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileValues, AreRepairedOrIgnoredWithAWarning) {
    Write("save.chop", GetParam().json);
    SaveSystem& s = Launch();
    EXPECT_EQ(s.saveData.Level, GetParam().level);
    EXPECT_EQ(s.saveData.IDSkinSelected, GetParam().worn);
    EXPECT_EQ(s.saveData.SkinDatas.size(), GetParam().skins);
    EXPECT_TRUE(s.saveData.SkinDatas.at(0)) << "the default skin is always owned";
    EXPECT_EQ(s.saveData.Gem, GetParam().gem);
    EXPECT_GE(log->CountLevel(LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileValues,
    ::testing::Values(
        Hostile{"ShortSkinList", R"({"IDSkinSelected":2,"SkinDatas":[false,false,true]})", 0, 2, 10, 0},
        Hostile{"LongSkinList", R"({"SkinDatas":[true,true,true,true,true,true,true,true,true,true,true,true]})", 0, 0,
                10, 0},
        Hostile{"WornSkinOutOfRange", R"({"IDSkinSelected":42,"SkinDatas":[true]})", 0, 0, 10, 0},
        Hostile{"NegativeLevel", R"({"Level":-3,"IDSkinSelected":-1})", 0, 0, 10, 0},
        Hostile{"WrongTypesKeepTheFields", R"({"Level":"five","Gem":1.5,"IDSkinSelected":true,"SkinDatas":[1,2]})", 0,
                0, 10, 0},
        Hostile{"LevelBeyond32Bits", R"({"Level":99999999999,"Gem":-12})", 0, 0, 10, -12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveSystemTest, FileManagerReportsFailuresWithItsMessages) {
    std::string text = "x";
    EXPECT_FALSE(FileManager::LoadFromFile("missing.txt", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to read from " + DataPath("missing.txt") + " with exception"));
    EXPECT_FALSE(FileManager::MoveFile("missing.txt", "other.txt"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to move file from " + DataPath("missing.txt") + " to " +
                                                   DataPath("other.txt") + " with exception"));
    EXPECT_TRUE(FileManager::DeleteFile("missing.txt"));
}

}  // namespace
}  // namespace rd
