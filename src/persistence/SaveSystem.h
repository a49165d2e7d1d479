#pragma once
// Owns the live save record and its files. A save writes the new text to "save.chop.tmp",
// flushes it to disk, then renames: "save.chop" -> "save.chop.bak" (when there is a save file),
// the temporary file -> "save.chop". After the n-th save the file holds save n and the backup
// save n - 1. A complete temporary file is never deleted: when a rename fails it stays as the
// newest record, and the next save or start-up puts it in place. A crash or an I/O error at any
// point leaves a complete record on disk that the next start-up finds.
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/core/Asset.h"
#include "platform/core/Event.h"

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
    /// With "save.chop" missing (as after DeleteFile) the new record goes straight into place.
    /// Skipped, with an error logged, when start-up could not read the files safely.
    void SaveDataToDisk();
    void WriteEmptySaveFile();
    /// Deletes "save.chop" only; the backup and the record in memory stay.
    void DeleteFile();

    /// Start-up: finishes an interrupted save, loads the save, falls back to the backup when the
    /// save is missing or damaged (keeping a damaged file as "save.chop.corrupt"), and makes a
    /// fresh record only when neither holds one; then repairs the record. When a file cannot be
    /// checked or read, or a damaged one cannot be kept aside, the run plays on the backup or a
    /// fresh record with saving off, so no file on disk is overwritten.
    void LoadOrCreate();
    /// Brings what the game indexes into range: the skin list to the catalogue's length (default
    /// skins owned), the worn skin to a catalogue entry, the level to 0 or more.
    void Repair();

    /// Why progress does not reach the disk: the file system's reason for the latest failed save
    /// ("Permission denied"), or why saving is off for the run; "" while saves work.
    const std::string& SaveProblem() const { return m_saveProblem; }
    /// Raised at every save that does not reach the disk, with SaveProblem.
    Event<const std::string&> OnSaveFailed;

    static constexpr const char* kCorruptSuffix = ".corrupt";

private:
    /// Reads and checks a file without touching the record; false with `problem` set
    /// (kUnreadable for an I/O error, else what is wrong with the text).
    bool ReadValid(const std::string& fileName, std::string& text, std::string& problem) const;
    /// Overwrites the record from a checked text, one warning per field not taken as written;
    /// such fields are taken from `fillFrom` when it names a file that holds them.
    void Load(const std::string& text, const std::string& fileName, const std::string* fillFrom);
    void CreateFresh();
    /// Writes the record to the temporary file, then Commit.
    bool WriteRecord();
    /// Puts the complete temporary file in place, rotating "save.chop" into the backup when it
    /// exists. On failure the temporary file stays.
    bool Commit();
    /// Plays on the backup (when `tryBackup` and it is valid) or a fresh record, saving off.
    void StartWithoutSaving(const std::string& reason, bool tryBackup);

    /// Keeps SaveProblem up to date after a write of the record; false raises OnSaveFailed.
    void NoteWrite(bool written);

    static constexpr const char* kUnreadable = "unreadable";

    bool m_savingOff = false;
    bool m_savingOffReported = false;
    std::string m_saveProblem;
    std::string m_writeError;  ///< the file system's reason when WriteRecord last failed
};

}  // namespace rd
