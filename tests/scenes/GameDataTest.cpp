/*
 * Checks how the game's data folder loads, both as shipped and with one piece of text changed. The
 * failure tests share one path: CopyWith copies the shipped folder into the test's data directory
 * and edits one file, then ErrorOf passes that copy to GameSetup::RegisterScenes and returns the
 * message it was refused with. Messages are matched from their first character, because they must
 * begin with the file and, where there is one, the field. The last tests cover skin colours that
 * fall back to the built-in designs, style names that are missing, and faults that need more than
 * a table row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/DataFile.h"
#include "scenes/GameData.h"
#include "scenes/GameSetup.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

/// A copy of the data folder with one file's text replaced.
class GameDataTest : public test::EngineFixture {
protected:
    // Replaces the first match only, so a caller must pick text whose first occurrence in the file
    // is the one its expected message names.
    std::string CopyWith(const std::string& file, const std::string& from, const std::string& to) {
        fs::path folder = dataDir / "data";
        // Without an overwrite option fs::copy throws when a target file already exists, so a test
        // can call this once for its data directory.
        fs::copy(GameSetup::DefaultDataFolder(), folder, fs::copy_options::recursive);
        std::ifstream in(folder / file);
        // The empty braces make the end-of-stream iterator, so the whole file is read with its
        // line breaks kept.
        std::string text((std::istreambuf_iterator<char>(in)), {});
        size_t at = text.find(from);
        // ASSERT macros need a function that returns void, so this only records the failure; the
        // next line must then check again, as replace would throw on npos.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone loads the folder.
        std::ofstream(folder / file, std::ios::trunc) << text;
        return folder.string();
    }
    std::string ErrorOf(const std::string& folder) {
        std::string error;
        // A folder that loads after all fails the test here, and the comparison in the caller then
        // fails too.
        EXPECT_FALSE(GameSetup::RegisterScenes(folder, &error));
        return error;
    }
};

TEST_F(GameDataTest, TheShippedDataLoads) {
    GameData data = GameData::Load(GameSetup::DefaultDataFolder());
    // Fatal, since the checks below would say little about a table this short.
    ASSERT_GE(data.levelGroups.size(), 2u);
    // Index 4 is the fifth level of a group, so every group needs at least five levels with the
    // bonus level in that place.
    for (const LevelGroupData& g : data.levelGroups) EXPECT_EQ(g.levels[4].type, TypeLevel::Bonus);
    EXPECT_EQ(data.skins.size(), 10u);
    EXPECT_EQ(std::count_if(data.skins.begin(), data.skins.end(), [](auto& s) { return s.isDefault; }), 1);
    EXPECT_TRUE(data.skins[0].isDefault);
    std::vector<int32_t> amounts;
    // Five times each bone's price: the Skull, at 25 in game_config.json, gives 125, the largest
    // amount looked for below.
    for (auto& [bone, price] : data.bonePrices) amounts.push_back(price * 5);
    // Only these four amounts have to be present; other prices may give other amounts without
    // failing the test.
    for (int amount : {50, 75, 100, 125})
        EXPECT_NE(std::find(amounts.begin(), amounts.end(), amount), amounts.end()) << amount;
}

// One row of the table below: an edit to one data file and the start of the error it must cause.
struct BadFile {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* file;
    // Must match the file byte for byte. Some rows span line breaks and indentation, so
    // reformatting a level file breaks them even when its values stay the same.
    const char* from;
    // Where an object is swapped for another value, its old body is handed to a spare key:
    // "Style": { becomes "Style": [], "Was": {. The braces still balance, so the file parses and
    // the error is about the field and not the syntax.
    const char* to;
    // A prefix, so a row can stop before the part that may vary, such as the JSON parser's own
    // words or the rest of a list of known fields.
    const char* message;
};

class BadData : public GameDataTest, public ::testing::WithParamInterface<BadFile> {};

// Each row gets a fresh copy with a single fault, so the message can only come from that edit.
TEST_P(BadData, StopsStartUpNamingTheFileAndTheField) {
    const BadFile& c = GetParam();
    std::string error = ErrorOf(CopyWith(c.file, c.from, c.to));
    // substr from 0 accepts an error shorter than the expected text; the comparison then fails and
    // the full error is printed.
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << error;
}

// The indices in the messages follow the order of the shipped files, so inserting an entry ahead
// of an edited one means updating its row. The index is where the loader notices the fault, which
// for a duplicate is the later entry: PartTwice renames the Skull at Parts[2] to Ribs, and
// Parts[2] is reported because Ribs is already listed before it. EndlessPanelAnimation stops at
// "Panels." and so leaves open which panel comes first.
INSTANTIATE_TEST_SUITE_P(
    Files, BadData,
    ::testing::Values(
        BadFile{"MissingPrice", "game_config.json", "\"Skull\": 25,", "",
                "game_config.json: field \"BonePrices.Skull\": is missing"},
        BadFile{"SceneNotAString", "levels.json", "\"Scene\": \"Level_01\"", "\"Scene\": 1",
                "levels.json: field \"LevelGroupInfos[0].LevelInfos[0].Scene\": expected a string"},
        BadFile{"UnknownKind", "levels.json", "\"TypeLevel\": \"Normal\"", "\"TypeLevel\": \"Hard\"",
                "levels.json: field \"LevelGroupInfos[0].LevelInfos[0].TypeLevel\": \"Hard\" is not a known "
                "name"},
        BadFile{"SkinsOutOfOrder", "skins.json", "\"TypeSkin\": \"Lady\"", "\"TypeSkin\": \"Thor\"",
                "skins.json: field \"Skins[1].TypeSkin\": skins must be listed in TypeSkin order"},
        BadFile{
            "UnknownTag", "levels/Level_01.json", "\"tag\": \"HideObject\"", "\"tag\": \"Trampoline\"",
            "levels/Level_01.json: field \"primitives[25].tag\": \"Trampoline\" is not a tag of the game"},
        BadFile{"SceneryAsTrigger", "levels/Level_01.json", "\"collider\": false",
                "\"collider\": false, \"trigger\": true",
                "levels/Level_01.json: field \"primitives[5].collider\": a piece without a collider can be "
                "neither a "
                "trigger nor tagged"},
        BadFile{"SkyNotAColour", "levels/Level_01.json", "\"skyTop\": \"#", "\"skyTop\": \"",
                "levels/Level_01.json: field \"look.skyTop\": expected \"#RRGGBB\" or \"#RRGGBBAA\""},
        BadFile{"MisspeltLevelKey", "levels/Level_01.json", "\"spawnPoint\"", "\"spawnpoint\"",
                "levels/Level_01.json: field \"spawnpoint\": is not a known field (known: spawnPoint, "
                "primitives"},
        BadFile{
            "UnknownPrimitiveKey", "levels/Level_01.json", "\"tag\": \"StartGround\"",
            "\"tag\": \"StartGround\", \"colour\": \"#FF0000\"",
            "levels/Level_01.json: field \"primitives[0].colour\": is not a known field (known: name, shape"},
        BadFile{"BrokenJson", "effects.json", "{", "{{", "effects.json: not valid JSON ("},
        BadFile{"SkinColourNotHex", "skins.json", "\"Top\": \"#FF7A1A\"", "\"Top\": \"orange\"",
                "skins.json: field \"Skins[0].Colors.Top\": expected \"#RRGGBB\""},
        BadFile{"MisspeltSkinColour", "skins.json", "\"Sleeve\": \"#3B6FB6\"", "\"Sleeves\": \"#3B6FB6\"",
                "skins.json: field \"Skins[0].Colors.Sleeves\": is not a known field (known: Skin, Hair"},
        BadFile{"NumberBeyondDouble", "skins.json", "\"IsDefault\": true", "\"IsDefault\": 1e99999",
                "skins.json: not valid JSON ("},
        BadFile{"PartTwice", "characters.json", "\"Bone\": \"Skull\"", "\"Bone\": \"Ribs\"",
                "characters.json: field \"Rig.Parts[2].Bone\": \"Ribs\" is listed twice"},
        BadFile{"ParentAfterChild", "characters.json", "\"Parent\": \"Hand_Left_1\"",
                "\"Parent\": \"Leg_Left_1\"",
                "characters.json: field \"Rig.Parts[4].Parent\": \"Leg_Left_1\" is not a part listed before "
                "this one"},
        BadFile{"LinkedMassesTooFarApart", "characters.json", "\"Mass\": 5,", "\"Mass\": 1,",
                "characters.json: field \"Rig.Parts[2].Mass\": linked parts must be within a factor of 4"},
        BadFile{"UnknownJoint", "characters.json", "\"Type\": \"Hinge\"", "\"Type\": \"Ball\"",
                "characters.json: field \"Rig.Parts[4].Joint.Type\": expected Cone or Hinge"},
        BadFile{"MissingSpeed", "characters.json", "\"SpeedMove\": 3,", "",
                "characters.json: field \"Walker.SpeedMove\": is missing"},
        BadFile{"MissingClip", "sounds.json", "\"click.wav\"", "\"clack.wav\"",
                "sounds.json: field \"Cues[0].Groups[0].Clips[0]\": no clip \"clack.wav\" in audio/"},
        BadFile{"ClipOutsideTheFolder", "sounds.json", "\"click.wav\"", "\"../sounds.json\"",
                "sounds.json: field \"Cues[0].Groups[0].Clips[0]\": no clip \"../sounds.json\" in audio/"},
        BadFile{"UnknownSequenceMode", "sounds.json", "\"SequenceMode\": \"Sequential\"",
                "\"SequenceMode\": \"Shuffle\"",
                "sounds.json: field \"Cues[15].Groups[0].SequenceMode\": \"Shuffle\" is not a known name"},
        BadFile{"SoundListedTwice", "sounds.json", "\"Type\": \"SFX_Win_2\"", "\"Type\": \"SFX_Win\"",
                "sounds.json: field \"Sounds[13].Type\": \"SFX_Win\" is listed twice"},
        BadFile{"UnknownConfiguration", "audio_configs.json", "\"Config3D\": \"SFX_3D\"",
                "\"Config3D\": \"Loud\"",
                "audio_configs.json: field \"SoundManager.Config3D\": \"Loud\" is not a configuration of "
                "this file"},
        BadFile{"VolumeAboveOne", "audio_configs.json", "\"Music\": 1", "\"Music\": 2",
                "audio_configs.json: field \"Volumes.Music\": expected a number in [0"},
        BadFile{"StyleNotAnObject", "ui.json", "\"Style\": {", "\"Style\": [], \"Was\": {",
                "ui.json: field \"Style\": expected an object"},
        BadFile{"ColorsNotAnObject", "ui.json", "\"Colors\": {", "\"Colors\": 1, \"Was\": {",
                "ui.json: field \"Style.Colors\": expected an object"},
        BadFile{"PanelsNotAnObject", "ui.json", "\"Panels\": {", "\"Panels\": true, \"Was\": {",
                "ui.json: field \"Panels\": expected an object"},
        BadFile{"SpawnFarAbove", "levels/Level_01.json", "\"spawnPoint\": [\n  0,\n  62,",
                "\"spawnPoint\": [\n  0,\n  1e9,",
                "levels/Level_01.json: field \"spawnPoint\": every coordinate must be from -1000 to 1000"},
        BadFile{"HugePiece", "levels/Level_01.json", "\"size\": [\n    8,", "\"size\": [\n    1e9,",
                "levels/Level_01.json: field \"primitives[0].size\": every extent must be at most 2000"},
        BadFile{"PieceFarAway", "levels/Level_01.json", "\"position\": [\n    0,\n    61,",
                "\"position\": [\n    0,\n    -9e8,",
                "levels/Level_01.json: field \"primitives[0].position\": every coordinate must be from -5000 "
                "to 5000"},
        BadFile{"EmptyStyleColours", "ui.json", "\"Colors\": {", "\"Colors\": {}, \"Was\": {",
                "ui.json: field \"Style.Colors\": needs the colours the panels use"},
        BadFile{"NoDefaultSkin", "skins.json", "\"IsDefault\": true", "\"IsDefault\": false",
                "skins.json: field \"Skins\": needs a skin with \"IsDefault\": true"},
        BadFile{"EndlessPanelAnimation", "ui.json",
                "\"durationShow\": ", "\"durationShow\": 1e8, \"Was\": ", "ui.json: field \"Panels."}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the loaded looks with the designs in code twice: first for the shipped file, then for a
// copy whose first skin has lost one colour and changed another.
TEST_F(GameDataTest, ASkinsColoursRecolourItsDesignAndLeaveTheRestBuiltIn) {
    GameData shipped = GameData::Load(GameSetup::DefaultDataFolder());
    for (int s = 0; s < art::kSkinLookCount; ++s) {
        // The same number indexes the loaded looks and converts to TypeSkin, which works because
        // skins.json must list its skins in TypeSkin order.
        const art::SkinLook &data = shipped.skinLooks[size_t(s)], &code = art::LookOf(TypeSkin(s));
        EXPECT_EQ(data.type, code.type);
        EXPECT_EQ(data.top, code.top) << "the shipped colours are the designs'";
    }
    // Only the first skin has this pair of colours edited: Top is dropped and Sleeve turns green.
    GameData data = GameData::Load(
        CopyWith("skins.json", "\"Top\": \"#FF7A1A\", \"Sleeve\": \"#3B6FB6\"", "\"Sleeve\": \"#00FF00\""));
    EXPECT_EQ(data.skinLooks[0].sleeve, Color::Hex(0x00FF00));
    EXPECT_EQ(data.skinLooks[0].top, art::LookOf(TypeSkin::Builder).top)
        << "a colour left out is the design's";
    // The second skin, Lady, shows that the edit does not leak into its neighbours.
    EXPECT_EQ(data.skinLooks[1].sleeve, art::LookOf(TypeSkin::Lady).sleeve);
}

// A panel may ask for its style every frame, so a missing name must give a usable fallback without
// filling the log.
TEST_F(GameDataTest, AStyleNameMissingFromUiJsonIsReportedOnceHoweverOftenItIsAsked) {
    ExpectLog(LogLevel::Error, "ui.json: field \"Style.Colors.Gold\" is missing");
    ExpectLog(LogLevel::Error, "ui.json: field \"Style.Values.Gap\" is missing");
    // Filled by hand and not loaded from ui.json, so both errors come from the look-ups
    // themselves.
    UiStyleData style;
    style.colors["Ink"] = Color(0, 0, 0, 1);
    for (int i = 0; i < 100; ++i) {
        // A missing colour comes back as opaque magenta and a missing value as 0, on the first
        // request and on each later one.
        EXPECT_EQ(style.ColorOf("Gold"), Color(1, 0, 1, 1));
        EXPECT_EQ(style.ValueOf("Gap"), 0.0f);
        EXPECT_EQ(style.ColorOf("Ink"), Color(0, 0, 0, 1));
    }
    // 200 failing look-ups give two errors, one for each missing name; the name that exists adds
    // none.
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 2);
}

TEST_F(GameDataTest, ADataFileThatIsAFolderIsRefusedByName) {
    // Replacing "{" with itself changes nothing; the call is here for the copy alone.
    std::string folder = CopyWith("effects.json", "{", "{");
    // The file has to go first, as a directory cannot be created under a name that a file still
    // holds.
    fs::remove(fs::path(folder) / "effects.json");
    fs::create_directory(fs::path(folder) / "effects.json");
    // rfind with position 0 can match only at the very start, so this is a prefix test; the reason
    // in the brackets is left open.
    EXPECT_EQ(ErrorOf(folder).rfind("effects.json: cannot be read (", 0), 0u);
}

// EndGround is a tag the game knows, so the check of single tags passes and the rule for the level
// as a whole has to catch the fault.
TEST_F(GameDataTest, ALevelWithoutItsFinishTriggerIsRefused) {
    std::string folder =
        CopyWith("levels/Level_01.json", "\"tag\": \"FinalPlane\"", "\"tag\": \"EndGround\"");
    // The whole message is compared here, not only its start.
    EXPECT_EQ(ErrorOf(folder),
              "levels/Level_01.json: field \"primitives\": a Normal level needs a trigger tagged FinalPlane");
}

}  // namespace
}  // namespace rd
