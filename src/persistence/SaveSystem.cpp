#include "persistence/SaveSystem.h"

#include <nlohmann/json.hpp>

#include "persistence/DataManager.h"
#include "persistence/FileManager.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace rd {

void SaveSystem::InitData() {
    Log::Info("Init data successful");
    saveData = SaveData{};
    saveData.PlayerRank.rank = 1000;
    saveData.PlayerRank.score = 0;
    for (size_t i = 0; i < _defaultSkins.size(); ++i) {
        saveData.SkinDatas.push_back(_defaultSkins[i]);
        if (_defaultSkins[i]) saveData.IDSkinSelected = int32_t(i);
    }
}

bool SaveSystem::IsExists() const { return FileManager::IsExists(saveFilename); }

bool SaveSystem::LoadSaveDataFromDisk() {
    std::string text;
    if (!FileManager::LoadFromFile(saveFilename, text)) return false;
    std::string error;
    std::vector<std::string> warnings;
    bool ok = saveData.LoadFromJson(text, &error, &warnings);
    for (const std::string& w : warnings) Log::Warning(saveFilename + ": " + w);
    if (!ok) Log::Error(saveFilename + " is " + error);
    return ok;
}

void SaveSystem::SaveDataToDisk() {
    std::string json = saveData.ToJson();
    std::string temp = saveFilename + FileManager::kTempSuffix;
    if (!FileManager::WriteToTempFile(saveFilename, json)) {
        FileManager::DeleteFile(temp);
        return;
    }
    if (!FileManager::MoveFile(saveFilename, backupSaveFilename)) {
        FileManager::DeleteFile(temp);
        return;
    }
    // Should this rename fail, the next start-up promotes the complete temporary file.
    if (!FileManager::MoveFile(temp, saveFilename)) return;
    FileManager::SyncFolder();
    Trace::Event("save");
}

void SaveSystem::WriteEmptySaveFile() { FileManager::WriteToFile(saveFilename, ""); }

void SaveSystem::DeleteFile() {
    FileManager::DeleteFile(saveFilename);
    Log::Info("Clear data successful");
}

bool SaveSystem::ReadValid(const std::string& fileName, std::string& text, std::string& problem) const {
    if (!FileManager::LoadFromFile(fileName, text)) {
        problem = "unreadable";
        return false;
    }
    if (text.empty()) {
        problem = "empty";
        return false;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        problem = "not valid JSON";
        return false;
    }
    if (!parsed.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    return true;
}

void SaveSystem::CreateFresh() {
    InitData();
    WriteEmptySaveFile();
    SaveDataToDisk();
}

bool SaveSystem::WriteCurrent() {
    std::string temp = saveFilename + FileManager::kTempSuffix;
    if (!FileManager::WriteToTempFile(saveFilename, saveData.ToJson())) return false;
    if (!FileManager::MoveFile(temp, saveFilename)) return false;
    FileManager::SyncFolder();
    return true;
}

void SaveSystem::LoadOrCreate() {
    std::string temp = saveFilename + FileManager::kTempSuffix;
    std::string text, problem;
    bool hasTemp = FileManager::IsExists(temp);
    if (!IsExists()) {
        // A save interrupted between its two renames left the new record in the temporary file.
        if (hasTemp && ReadValid(temp, text, problem) && FileManager::MoveFile(temp, saveFilename)) {
            Log::Warning("Recovered " + saveFilename + " from an interrupted save");
        } else {
            if (hasTemp) FileManager::DeleteFile(temp);
            CreateFresh();
            return;
        }
    } else if (hasTemp) {
        FileManager::DeleteFile(temp);  // an unfinished write; the save file is whole
    }

    if (ReadValid(saveFilename, text, problem)) {
        LoadSaveDataFromDisk();
        Repair();
        return;
    }

    // Damaged: keep it aside, never overwrite it.
    std::string corrupt = saveFilename + kCorruptSuffix;
    FileManager::MoveFile(saveFilename, corrupt);
    std::string backupText, backupProblem;
    if (ReadValid(backupSaveFilename, backupText, backupProblem)) {
        Log::Error(saveFilename + " is " + problem + "; kept as " + corrupt + ", loading " + backupSaveFilename);
        std::vector<std::string> warnings;
        saveData.LoadFromJson(backupText, nullptr, &warnings);
        for (const std::string& w : warnings) Log::Warning(backupSaveFilename + ": " + w);
        Repair();
        WriteCurrent();
        return;
    }
    Log::Error(saveFilename + " is " + problem + "; kept as " + corrupt + ", and " + backupSaveFilename + " is " +
               backupProblem + "; starting a fresh record");
    if (backupProblem != "empty" && FileManager::IsExists(backupSaveFilename))
        FileManager::MoveFile(backupSaveFilename, backupSaveFilename + kCorruptSuffix);
    CreateFresh();
}

void SaveSystem::Repair() {
    if (saveData.Level < 0) {
        Log::Warning(saveFilename + ": Level " + std::to_string(saveData.Level) + " is negative; using 0");
        saveData.Level = 0;
    }
    const std::vector<bool>& catalogue = _defaultSkins;
    if (catalogue.empty()) return;
    std::vector<bool>& owned = saveData.SkinDatas;
    if (owned.size() != catalogue.size()) {
        Log::Warning(saveFilename + ": SkinDatas has " + std::to_string(owned.size()) + " entries for " +
                     std::to_string(catalogue.size()) + " skins; fitted to the catalogue");
        owned.resize(catalogue.size(), false);
    }
    int32_t defaultSkin = -1;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (!catalogue[i]) continue;
        owned[i] = true;
        defaultSkin = int32_t(i);
    }
    int32_t worn = saveData.IDSkinSelected;
    if (worn < 0 || size_t(worn) >= catalogue.size()) {
        int32_t replacement = defaultSkin >= 0 ? defaultSkin : 0;
        Log::Warning(saveFilename + ": IDSkinSelected " + std::to_string(worn) + " names no skin; wearing " +
                     std::to_string(replacement));
        saveData.IDSkinSelected = replacement;
    }
}

// ---- DataManager

::rd::SaveData& DataManager::SaveData() const {
    static ::rd::SaveData none;
    return _saveSystem ? _saveSystem->saveData : none;
}

void DataManager::Awake() {
    Singleton<DataManager>::Awake();
    if (IsRegisteredInstance()) Init();
}

void DataManager::Init() {
    if (!_saveSystem) {
        Log::Error("DataManager has no SaveSystem");
        return;
    }
    _saveSystem->LoadOrCreate();
}

void DataManager::Save() {
    if (_saveSystem) _saveSystem->SaveDataToDisk();
}

void DataManager::DeleteData() {
    if (_saveSystem) _saveSystem->DeleteFile();
}

}  // namespace rd
