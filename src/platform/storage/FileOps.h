#pragma once
// The file-system calls under Storage, behind an interface so tests can make any of them fail.
// Every call reports failure by its result and a readable `error`; none throws.
#include <string>

namespace rd {

enum class PathKind { Missing, File, Folder };

class FileOps {
public:
    virtual ~FileOps() = default;

    /// What is at `path`; false (with `error`) when that cannot be found out. A missing path is
    /// no error.
    virtual bool Stat(const std::string& path, PathKind& kind, std::string& error) = 0;
    /// The whole content of the file at `path`; a folder is an error.
    virtual bool Read(const std::string& path, std::string& out, std::string& error) = 0;
    /// Creates or replaces the file with `text`; with `sync` it is flushed to disk (fsync) first.
    virtual bool Write(const std::string& path, const std::string& text, bool sync, std::string& error) = 0;
    /// Renames in one step, replacing any file at `to`.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    /// A missing file is no error.
    virtual bool Remove(const std::string& path, std::string& error) = 0;
    /// Flushes the folder's entries to disk so renames inside it are durable.
    virtual bool SyncFolder(const std::string& folder, std::string& error) = 0;
};

}  // namespace rd
