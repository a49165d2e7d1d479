/*
 * Declares the implementation that Storage::Ops falls back to when no other is installed; it has
 * no data members, so one instance can serve all callers and the calls depend on each other only
 * through the disk.
 */
#pragma once
// FileOps on the real file system (POSIX calls).
#include "platform/storage/FileOps.h"

namespace rd {

class SystemFileOps : public FileOps {
public:
    bool Stat(const std::string& path, PathKind& kind, std::string& error) override;
    bool Read(const std::string& path, std::string& out, std::string& error) override;
    bool Write(const std::string& path, const std::string& text, bool sync, std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool Remove(const std::string& path, std::string& error) override;
    bool SyncFolder(const std::string& folder, std::string& error) override;
};

}  // namespace rd
