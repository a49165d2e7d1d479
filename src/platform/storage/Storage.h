#pragma once
// The persistent data folder (--data-dir, default $XDG_DATA_HOME/ragdrop) and whole-file
// operations on it. Every operation reports failure by its result; none throws. The file calls go
// through one FileOps, the real file system unless a test installs another.
#include <string>
#include <vector>

#include "platform/storage/FileOps.h"

namespace rd {

class Storage {
public:
    /// Sets the data folder, creating it when missing. False when it cannot be made.
    static bool SetRoot(const std::string& path);
    static const std::string& Root();
    /// `name` inside the data folder.
    static std::string PathOf(const std::string& name);
    /// The default folder: $XDG_DATA_HOME/ragdrop, else ~/.local/share/ragdrop.
    static std::string DefaultRoot();

    static bool Exists(const std::string& path);
    static bool ReadAllText(const std::string& path, std::string& out);
    static bool WriteAllText(const std::string& path, const std::string& text);
    /// Writes a temporary file beside `path`, flushes it to disk, then renames it over `path`,
    /// so a crash leaves either the old or the new content.
    static bool WriteAllTextAtomic(const std::string& path, const std::string& text);
    /// Writes and flushes to disk (fsync) a file at `path`.
    static bool WriteAndSync(const std::string& path, const std::string& text);
    static bool Delete(const std::string& path);
    /// Renames, replacing any file at `to`.
    static bool Move(const std::string& from, const std::string& to);
    static std::vector<std::string> List(const std::string& folder);
    /// Fsyncs a folder so renames inside it are durable.
    static void SyncFolder(const std::string& folder);

    /// The file calls in use.
    static FileOps& Ops();
    /// Installs `ops` (not owned; it must outlive its use); null goes back to the real file system.
    static void SetOps(FileOps* ops);
};

}  // namespace rd
