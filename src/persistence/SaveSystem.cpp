/*
 * Loads the player record at start-up, keeps it in memory and saves it so that an interrupted
 * write leaves a usable file. A save goes to a temporary file; Commit then renames the current
 * file to the backup and the temporary one into its place. LoadOrCreate tries the temporary file,
 * the save and the backup in that order, then a fresh record, and has Repair bring loaded values
 * into range. Where going on could overwrite a file that may still matter, saving is switched off
 * for the run. DataManager passes the game's calls on to its save system.
 */
#include "persistence/SaveSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "persistence/DataManager.h"
#include "persistence/FileManager.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace rd {

void SaveSystem::InitData() {
    Log::Info("Init data successful");
    // Starts from a new record, as the loop below appends to SkinDatas and would otherwise add to
    // the old list.
    saveData = SaveData{};
    saveData.PlayerRank.rank = 1000;
    saveData.PlayerRank.score = 0;
    for (size_t i = 0; i < _defaultSkins.size(); ++i) {
        saveData.SkinDatas.push_back(_defaultSkins[i]);
        // The last default skin wins: {true, false, true} selects index 2. With none marked, the
        // selection stays at -1.
        if (_defaultSkins[i]) saveData.IDSkinSelected = int32_t(i);
    }
}

bool SaveSystem::IsExists() const {
    return FileManager::IsExists(saveFilename);
}

// Reads the save file alone, with no fallback to the backup and no Repair. An empty file counts as
// success and changes nothing. LoadOrCreate does not use this; it goes through ReadValid and Load.
bool SaveSystem::LoadSaveDataFromDisk() {
    std::string text;
    if (!FileManager::LoadFromFile(saveFilename, text)) return false;
    std::string error;
    std::vector<SaveFieldIssue> issues;
    bool ok = saveData.LoadFromJson(text, &error, &issues);
    for (const SaveFieldIssue& issue : issues)
        Log::Warning(saveFilename + ": \"" + issue.field + "\" " + issue.problem +
                     (issue.kept ? "; the field keeps its value" : ""));
    if (!ok) Log::Error(saveFilename + " is " + error);
    return ok;
}

void SaveSystem::SaveDataToDisk() {
    // The log line appears once per run, but OnSaveFailed fires on each attempt, with the reason
    // StartWithoutSaving stored.
    if (m_savingOff) {
        if (!m_savingOffReported)
            Log::Error("Saving is off for this run, so " + saveFilename + " and " + backupSaveFilename +
                       " stay as they are; progress from now on is not saved");
        m_savingOffReported = true;
        OnSaveFailed.Invoke(m_saveProblem);
        return;
    }
    bool written = WriteRecord();
    if (written) Trace::Event("save");
    NoteWrite(written);
}

void SaveSystem::NoteWrite(bool written) {
    if (written) {
        m_saveProblem.clear();
        return;
    }
    // WriteRecord sets m_writeError on both of its failing paths, so the text belongs to this
    // failure; the fixed wording serves when the file system gave no reason.
    m_saveProblem = m_writeError.empty() ? "the file cannot be written" : m_writeError;
    OnSaveFailed.Invoke(m_saveProblem);
}

bool SaveSystem::WriteRecord() {
    // A temporary file left by a failed rename is complete and may be the only copy of the
    // last save; put it in place before the new write can cut it short.
    PathKind leftover = PathKind::Missing;
    if (FileManager::Stat(saveFilename + FileManager::kTempSuffix, leftover) && leftover == PathKind::File)
        Commit();
    if (!FileManager::WriteToTempFile(saveFilename, saveData.ToJson())) {
        // Taken before DeleteFile below, which could fail too and replace the reason with its own.
        m_writeError = FileManager::LastError();
        // An unfinished temporary file holds no record; the files in place are as before.
        FileManager::DeleteFile(saveFilename + FileManager::kTempSuffix);
        return false;
    }
    if (Commit()) return true;
    m_writeError = FileManager::LastError();
    return false;
}

bool SaveSystem::Commit() {
    PathKind kind;
    // Without knowing whether a save exists, the step that keeps it as the backup could be skipped
    // by mistake, so an unanswered check stops here with the temporary file still in place.
    if (!FileManager::Stat(saveFilename, kind)) return false;
    // The old save must move first, or the second rename would replace it. With save A and
    // temporary B, the result is backup A and save B. If the second rename fails, B stays in the
    // temporary file; the next Commit finds no save, skips this step and so leaves backup A alone.
    if (kind == PathKind::File && !FileManager::MoveFile(saveFilename, backupSaveFilename)) return false;
    if (!FileManager::MoveFile(saveFilename + FileManager::kTempSuffix, saveFilename)) return false;
    FileManager::SyncFolder();
    return true;
}

void SaveSystem::WriteEmptySaveFile() {
    FileManager::WriteToFile(saveFilename, "");
}

void SaveSystem::DeleteFile() {
    FileManager::DeleteFile(saveFilename);
    Log::Info("Clear data successful");
}

// Checks a file without touching saveData. Callers branch on `problem`, comparing it with
// kUnreadable and with the literal "empty", so those texts must change together with the
// comparisons. Unlike LoadFromJson, it refuses an empty text.
bool SaveSystem::ReadValid(const std::string& fileName, std::string& text, std::string& problem) const {
    if (!FileManager::LoadFromFile(fileName, text)) {
        problem = kUnreadable;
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

void SaveSystem::Load(const std::string& text, const std::string& fileName, const std::string* fillFrom) {
    std::vector<SaveFieldIssue> issues;
    // The result is ignored because callers pass only text that ReadValid has accepted. Fields
    // whose keys are absent keep what saveData held before.
    saveData.LoadFromJson(text, nullptr, &issues);
    nlohmann::json backup;
    bool haveBackup = false;
    for (SaveFieldIssue& issue : issues) {
        std::string consequence;
        if (issue.kept) {
            consequence = "; the field keeps its value";
            if (fillFrom && !haveBackup) {
                std::string backupText, problem;
                PathKind kind = PathKind::Missing;
                if (FileManager::Stat(*fillFrom, kind) && kind == PathKind::File &&
                    ReadValid(*fillFrom, backupText, problem))
                    backup = nlohmann::json::parse(backupText);
                // Marks that the backup has been tried, not that it was usable, so it is read at
                // most once per load. After a failed try `backup` stays null, and the walk below
                // ends at its first step.
                haveBackup = true;
            }
            // The backup's value of just this field, as a one-field record.
            nlohmann::json only = nlohmann::json::object();
            const nlohmann::json* from = &backup;
            nlohmann::json* to = &only;
            size_t begin = 0;
            // Follows the dotted path in the backup and builds the same nesting in `only`. For
            // "PlayerRank.rank" the first round enters PlayerRank in both, the second copies rank,
            // giving {"PlayerRank":{"rank":1000}} if the backup holds 1000. A missing step sets
            // `from` to null, and the field is left alone.
            while (from) {
                size_t dot = issue.field.find('.', begin);
                std::string key = issue.field.substr(begin, dot == std::string::npos ? dot : dot - begin);
                auto it = from->is_object() ? from->find(key) : from->end();
                if (!from->is_object() || it == from->end()) {
                    from = nullptr;
                    break;
                }
                if (dot == std::string::npos) {
                    (*to)[key] = *it;
                    break;
                }
                from = &*it;
                to = &(*to)[key];
                begin = dot + 1;
            }
            if (from) {
                std::vector<SaveFieldIssue> again;
                // LoadFromJson changes only the fields whose keys are present, so the rest of the
                // record is untouched. The backup's value may be unusable as well, hence the check
                // that this same field was not kept again.
                saveData.LoadFromJson(only.dump(), nullptr, &again);
                bool taken = std::none_of(again.begin(), again.end(), [&](const SaveFieldIssue& i) {
                    return i.kept && i.field == issue.field;
                });
                if (taken) consequence = "; taken from " + *fillFrom;
            }
        }
        Log::Warning(fileName + ": \"" + issue.field + "\" " + issue.problem + consequence);
    }
}

void SaveSystem::CreateFresh() {
    InitData();
    // Order matters: the save that follows renames this empty file to the backup and puts the
    // fresh record in its place. Callers must therefore have dealt with a backup worth keeping
    // beforehand.
    WriteEmptySaveFile();
    SaveDataToDisk();
}

void SaveSystem::StartWithoutSaving(const std::string& reason, bool tryBackup) {
    std::string text, problem;
    // `tryBackup` is false when the caller has already found the backup unusable. No fill-in file
    // is passed to Load below, as the backup itself is the source.
    bool fromBackup = tryBackup && ReadValid(backupSaveFilename, text, problem);
    if (fromBackup) {
        Load(text, backupSaveFilename, nullptr);
    } else {
        InitData();
    }
    Repair();
    m_savingOff = true;
    m_saveProblem = reason;
    Log::Error(reason + "; playing on " + (fromBackup ? backupSaveFilename : std::string("a fresh record")) +
               " with saving off for this run, so no file is overwritten");
}

void SaveSystem::LoadOrCreate() {
    // Cleared first so that a repeated load starts with saving on; only StartWithoutSaving turns
    // it off again.
    m_savingOff = false;
    m_savingOffReported = false;
    m_saveProblem.clear();
    const std::string temp = saveFilename + FileManager::kTempSuffix;
    const std::string corrupt = saveFilename + kCorruptSuffix;
    std::string text, problem;

    PathKind saveKind = PathKind::Missing;
    if (!FileManager::Stat(saveFilename, saveKind))
        return StartWithoutSaving(saveFilename + " cannot be checked", true);
    if (saveKind == PathKind::Folder) return StartWithoutSaving(saveFilename + " is a folder", true);

    // A complete temporary file is the newest record: a save stopped before or between its renames.
    PathKind tempKind = PathKind::Missing;
    // A failed check leaves `tempKind` as Missing, so loading goes on with the save file.
    FileManager::Stat(temp, tempKind);
    if (tempKind == PathKind::File) {
        if (ReadValid(temp, text, problem)) {
            // Runs before Load on purpose: if the previous save was still in place, it is the
            // backup by now, and unusable fields are filled from it.
            if (Commit()) Log::Warning("Recovered " + saveFilename + " from an interrupted save");
            // Should the renames fail again, the record still loads and the next save retries them.
            Load(text, saveFilename, &backupSaveFilename);
            Repair();
            return;
        }
        // Unreadable now is not unfinished: only a text that is there and incomplete is dropped.
        if (problem != kUnreadable) FileManager::DeleteFile(temp);
    }

    if (saveKind == PathKind::Missing) {
        PathKind backupKind = PathKind::Missing;
        if (!FileManager::Stat(backupSaveFilename, backupKind))
            return StartWithoutSaving(
                saveFilename + " is missing and " + backupSaveFilename + " cannot be checked", false);
        // Neither file exists, as on a first launch, so there is nothing a fresh record could
        // overwrite.
        if (backupKind == PathKind::Missing) return CreateFresh();
        if (ReadValid(backupSaveFilename, text, problem)) {
            Log::Warning(saveFilename + " is missing; loading " + backupSaveFilename);
            Load(text, backupSaveFilename, nullptr);
            Repair();
            // Puts the save file back at once. NoteWrite reports a failure as SaveDataToDisk
            // would, but no "save" event is traced, since the player saved nothing.
            NoteWrite(WriteRecord());
            return;
        }
        if (problem == kUnreadable)
            return StartWithoutSaving(
                saveFilename + " is missing and " + backupSaveFilename + " cannot be read", false);
        // An empty backup is the one a first launch leaves; it holds nothing to keep.
        if (problem != "empty" &&
            !FileManager::MoveFile(backupSaveFilename, backupSaveFilename + kCorruptSuffix))
            return StartWithoutSaving(saveFilename + " is missing and " + backupSaveFilename + " is " +
                                          problem + " and cannot be kept aside",
                                      false);
        // CreateFresh will replace the backup, so this point is reached only when the backup is
        // empty or has been moved aside. An empty one loses no progress and is only a warning.
        Log::Write(problem == "empty" ? LogLevel::Warning : LogLevel::Error,
                   saveFilename + " is missing and " + backupSaveFilename + " is " + problem +
                       "; starting a fresh record");
        return CreateFresh();
    }

    if (ReadValid(saveFilename, text, problem)) {
        Load(text, saveFilename, &backupSaveFilename);
        // Corrected values stay in memory here; they reach the disk with the next save.
        Repair();
        return;
    }
    // An I/O error says nothing of the text: the file may be whole, so it stays where it is.
    if (problem == kUnreadable) return StartWithoutSaving(saveFilename + " cannot be read", true);

    // Damaged: keep it aside, never overwrite it.
    if (!FileManager::MoveFile(saveFilename, corrupt))
        return StartWithoutSaving(saveFilename + " is " + problem + " and cannot be kept aside as " + corrupt,
                                  true);
    std::string backupText, backupProblem;
    if (ReadValid(backupSaveFilename, backupText, backupProblem)) {
        Log::Error(saveFilename + " is " + problem + "; kept as " + corrupt + ", loading " +
                   backupSaveFilename);
        Load(backupText, backupSaveFilename, nullptr);
        Repair();
        // The damaged file has been renamed, so Commit normally finds no save to move, and the
        // backup just loaded stays in place beside the new save.
        NoteWrite(WriteRecord());
        return;
    }
    if (backupProblem == kUnreadable)
        return StartWithoutSaving(saveFilename + " is " + problem + " (kept as " + corrupt + ") and " +
                                      backupSaveFilename + " cannot be read",
                                  false);
    // Same rule as for a missing save: a backup with content is set aside before CreateFresh can
    // replace it, and if that fails the run goes on without saving.
    if (backupProblem != "empty" &&
        !FileManager::MoveFile(backupSaveFilename, backupSaveFilename + kCorruptSuffix))
        return StartWithoutSaving(saveFilename + " is " + problem + " (kept as " + corrupt + ") and " +
                                      backupSaveFilename + " cannot be kept aside",
                                  false);
    Log::Error(saveFilename + " is " + problem + "; kept as " + corrupt + ", and " + backupSaveFilename +
               " is " + backupProblem + "; starting a fresh record");
    CreateFresh();
}

void SaveSystem::Repair() {
    // `lowest` is passed in the field's own type, so Gem is compared and logged in 64 bits and the
    // others in 32.
    auto atLeast = [this](auto& field, const char* name, auto lowest) {
        if (field >= lowest) return;
        Log::Warning(saveFilename + ": " + name + " " + std::to_string(field) + " is below " +
                     std::to_string(lowest) + "; using " + std::to_string(lowest));
        field = lowest;
    };
    atLeast(saveData.Level, "Level", int32_t(0));
    atLeast(saveData.Gem, "Gem", int64_t(0));
    atLeast(saveData.CountSpin, "CountSpin", int32_t(0));
    // The rank is left as it is: the leaderboard itself lowers it past 0 over a long game.
    const std::vector<bool>& catalogue = _defaultSkins;
    // With no default skins configured there is no catalogue size to fit to, so ownership and
    // selection stay as loaded.
    if (catalogue.empty()) return;
    std::vector<bool>& owned = saveData.SkinDatas;
    if (owned.size() != catalogue.size()) {
        Log::Warning(saveFilename + ": SkinDatas has " + std::to_string(owned.size()) + " entries for " +
                     std::to_string(catalogue.size()) + " skins; fitted to the catalogue");
        // Extra entries are cut and new skins start as not owned. With catalogue {true, false,
        // true}, an owned list {false, true} becomes {false, true, false}, and the loop below
        // turns it into {true, true, true}.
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
        // Picks the last default skin, the same choice InitData makes, or skin 0 when none is
        // marked as default.
        int32_t replacement = defaultSkin >= 0 ? defaultSkin : 0;
        Log::Warning(saveFilename + ": IDSkinSelected " + std::to_string(worn) + " names no skin; wearing " +
                     std::to_string(replacement));
        saveData.IDSkinSelected = replacement;
    }
}

// ---- DataManager

::rd::SaveData& DataManager::SaveData() const {
    // One object shared by all callers and kept for the whole run, so the returned reference stays
    // valid even without a save system.
    static ::rd::SaveData none;
    return _saveSystem ? _saveSystem->saveData : none;
}

void DataManager::Awake() {
    // The base class must run first, as the check below depends on its registration. An instance
    // that is not the registered one must not load, or it would run the recovery steps on the
    // files a second time.
    Singleton<DataManager>::Awake();
    if (IsRegisteredInstance()) Init();
}

void DataManager::Init() {
    if (!_saveSystem) {
        Log::Error("DataManager has no SaveSystem");
        return;
    }
    // SaveData() holds the player's record only from here on; code that reads it earlier sees the
    // values the save system was built with.
    _saveSystem->LoadOrCreate();
}

void DataManager::Save() {
    if (_saveSystem) _saveSystem->SaveDataToDisk();
}

void DataManager::DeleteData() {
    if (_saveSystem) _saveSystem->DeleteFile();
}

}  // namespace rd
