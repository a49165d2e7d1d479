/*
 * Boots the whole game on top of the engine fixture and reads back the files it leaves. Launch
 * registers the scenes and starts the first one; StartUp also runs frames until the ready event,
 * which the subscription made in SetUp counts. A save has to be written before either of them.
 * Trace and TraceSummary turn the trace file into something a test can compare.
 */
#include "support/GameFixture.h"

#include <fstream>
#include <sstream>

#include "base/EventManager.h"
#include "core/Static.h"
#include "persistence/SaveData.h"
#include "platform/core/Trace.h"
#include "scenes/GameSetup.h"

namespace rd::test {

void GameFixture::SetUp() {
    EngineFixture::SetUp();
    tracePath = DataPath("trace.jsonl");
    Trace::Open(tracePath);
    EventManager::ClearAll();
    Static::IsColdStartUp = false;
    // The fixture's address is the key under which TearDown removes this handler.
    EventManager::OnGameReady.Subscribe(this, [this] { ++readyCount; });
    // The glyph atlas is shared by every label and starts afresh when full, which a whole level
    // of texts can reach.
    AllowLog(LogLevel::Warning, "Glyph atlas full; cleared");
}

void GameFixture::TearDown() {
    EventManager::OnGameReady.Unsubscribe(this);
    // The engine is destroyed while the trace is still open and before the other subscribers are
    // cleared, so shutdown code can still use both.
    EngineFixture::TearDown();
    EventManager::ClearAll();
    Trace::Close();
}

GameData GameFixture::DefaultData() {
    // Loaded once per process; each caller gets a copy it may change without affecting later
    // tests.
    static const GameData data = GameData::Load(GameSetup::DefaultDataFolder());
    return data;
}

void GameFixture::Launch() {
    Launch(DefaultData());
}

void GameFixture::Launch(GameData data) {
    GameSetup::RegisterScenes(std::move(data));
    ASSERT_TRUE(GameSetup::Start());
}

void GameFixture::StartUp() {
    StartUp(DefaultData());
}

void GameFixture::StartUp(GameData data) {
    Launch(std::move(data));
    ASSERT_TRUE(RunUntilReady()) << "the game never became ready";
}

bool GameFixture::RunUntilReady(float timeout) {
    // Counts from now, so an earlier ready event doesn't satisfy the wait: with readyCount at 1 it
    // waits for 2.
    int target = readyCount + 1;
    return RunUntil([&] { return readyCount >= target; }, timeout);
}

void GameFixture::WriteSave(const std::string& json) {
    SaveData record;
    record.PlayerRank.rank = 1000;
    for (const SkinData& skin : DefaultData().skins) {
        // One flag per skin, in the order of the data, so a fresh record owns just the default
        // skins.
        record.SkinDatas.push_back(skin.isDefault);
        if (skin.isDefault) record.IDSkinSelected = int32_t(skin.type);
    }
    nlohmann::json whole = nlohmann::json::parse(record.ToJson());
    // A merge patch replaces only the fields it names: {"Level":4} leaves the rest of the record
    // alone, a null removes a field, and an array is replaced whole.
    whole.merge_patch(nlohmann::json::parse(json));
    std::ofstream(DataPath("save.chop"), std::ios::binary) << whole.dump();
}

std::string GameFixture::ReadFile(const std::string& name) const {
    std::ifstream in(DataPath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameFixture::FileExists(const std::string& name) const {
    return std::filesystem::exists(DataPath(name));
}

std::vector<nlohmann::json> GameFixture::Trace() const {
    // Pushes out buffered lines before the file is read. A name before :: is looked up as a type
    // or namespace, so this reaches the Trace class despite the method's own name.
    Trace::Flush();
    std::vector<nlohmann::json> lines;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<std::string> GameFixture::TraceSummary() const {
    std::vector<std::string> out;
    for (const nlohmann::json& line : Trace()) {
        std::string ev = line["ev"];
        // The keys are tried in this fixed order, so an event "e" with name "a" and state "b"
        // becomes "e:a:b".
        for (const char* key : {"name", "state", "panel"})
            if (line.contains(key)) ev += ":" + line[key].get<std::string>();
        out.push_back(ev);
    }
    return out;
}

}  // namespace rd::test
