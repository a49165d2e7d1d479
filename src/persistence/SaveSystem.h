#pragma once
// Owns the live save record and its files. A save writes the new text to "save.chop.tmp",
// flushes it to disk, then renames: "save.chop" -> "save.chop.bak", the temporary file ->
// "save.chop". After the n-th save the file holds save n and the backup save n - 1; a crash at
// any point leaves a complete record on disk that the next start-up finds.
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/core/Asset.h"

namespace rd {

class SaveSystem : public Asset {
public:
    std::string saveFilename = "save.chop";
    std::string backupSaveFilename = "save.chop.bak";
    SaveData saveData;
    /// Entry i: skin i is owned from the start. The skin catalogue's defaults, given by whoever
    /// builds the save owner (the catalogue itself sits above this layer).
    std::vector<bool> _defaultSkins;

    /// A fresh record: rank 1000, the catalogue's default skin owned and worn.
    void InitData();
    bool IsExists() const;
    /// False (record unchanged) when the file cannot be read or is not a JSON object.
    bool LoadSaveDataFromDisk();
    /// Skipped (with the move failure logged) when "save.chop" is missing, as after DeleteFile.
    void SaveDataToDisk();
    void WriteEmptySaveFile();
    /// Deletes "save.chop" only; the backup and the record in memory stay.
    void DeleteFile();

    /// Start-up: loads the save, falls back to the backup when it is damaged (keeping the
    /// damaged file as "save.chop.corrupt"), or makes a fresh record; then repairs the record.
    void LoadOrCreate();
    /// Brings what the game indexes into range: the skin list to the catalogue's length (default
    /// skins owned), the worn skin to a catalogue entry, the level to 0 or more.
    void Repair();

    static constexpr const char* kCorruptSuffix = ".corrupt";

private:
    /// Reads and checks a file without touching the record; false with `problem` set.
    bool ReadValid(const std::string& fileName, std::string& text, std::string& problem) const;
    void CreateFresh();
    /// Writes the record to "save.chop" without rotating the backup.
    bool WriteCurrent();
};

}  // namespace rd
