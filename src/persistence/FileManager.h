#pragma once
// File operations on names relative to the persistent data folder. Each logs one fixed message
// at error level and reports failure instead of throwing.
#include <string>

#include "platform/storage/FileOps.h"

namespace rd {

class FileManager {
public:
    /// False on a missing file and on an error (logged); Stat tells the two apart.
    static bool IsExists(const std::string& fileName);
    /// What is at `fileName`; false (logged, `kind` Missing) when that cannot be found out.
    static bool Stat(const std::string& fileName, PathKind& kind);
    /// A missing file is no error.
    static bool DeleteFile(const std::string& fileName);
    static bool WriteToFile(const std::string& fileName, const std::string& fileContents);
    /// On failure `result` is "".
    static bool LoadFromFile(const std::string& fileName, std::string& result);
    /// Replaces `newFileName` if it exists.
    static bool MoveFile(const std::string& fileName, const std::string& newFileName);
    /// Deletes every file and sub-folder of the data folder.
    static void DeleteAllData();

    /// Writes `fileContents` to a temporary file beside `fileName` and flushes it to disk; the
    /// temporary file's name is `fileName` + kTempSuffix.
    static bool WriteToTempFile(const std::string& fileName, const std::string& fileContents);
    /// Flushes renames in the data folder to disk.
    static void SyncFolder();

    /// The file system's reason for the latest failed operation ("Permission denied").
    static const std::string& LastError();

    static constexpr const char* kTempSuffix = ".tmp";
};

}  // namespace rd
