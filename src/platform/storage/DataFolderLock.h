#pragma once
// One running program per data folder: an advisory lock (flock) on "ragdrop.lock" inside it,
// held while this object lives. The program takes it once at start-up; engines built in tests
// never take it, so several can share a process and a folder.
#include <string>

namespace rd {

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of `folder`. False, with a one-line `error`, when another holder has it or
    /// the lock file cannot be opened. In a folder this program cannot write and that holds no
    /// lock file, true without holding anything: the run writes nothing there to guard.
    bool Acquire(const std::string& folder, std::string& error);
    void Release();
    bool held() const { return m_fd >= 0; }

    static constexpr const char* kFileName = "ragdrop.lock";

private:
    int m_fd = -1;
};

}  // namespace rd
