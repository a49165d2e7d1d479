#pragma once
// File calls that fail on request, for tests of I/O errors. While it lives it is the FileOps under
// Storage; every call it is not told to fail goes to the real file system.
#include <string>
#include <vector>

#include "platform/storage/Storage.h"
#include "platform/storage/SystemFileOps.h"

namespace rd::test {

class FaultyFileOps : public FileOps {
public:
    enum class Op { Stat, Read, Write, Rename, Remove };

    FaultyFileOps() { Storage::SetOps(this); }
    ~FaultyFileOps() override { Storage::SetOps(nullptr); }
    FaultyFileOps(const FaultyFileOps&) = delete;
    FaultyFileOps& operator=(const FaultyFileOps&) = delete;

    /// After `skip` calls that go through, the next `times` calls of `op` on a file named
    /// `fileName` (the source, for a rename) fail; a negative count fails them all.
    void Fail(Op op, const std::string& fileName, int times = 1, int skip = 0) {
        m_faults.push_back({op, fileName, times, skip});
    }
    /// Calls failed so far.
    int failures() const { return m_failures; }

    bool Stat(const std::string& path, PathKind& kind, std::string& error) override {
        return Injected(Op::Stat, path, error) ? false : m_real.Stat(path, kind, error);
    }
    bool Read(const std::string& path, std::string& out, std::string& error) override {
        return Injected(Op::Read, path, error) ? false : m_real.Read(path, out, error);
    }
    bool Write(const std::string& path, const std::string& text, bool sync, std::string& error) override {
        return Injected(Op::Write, path, error) ? false : m_real.Write(path, text, sync, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        return Injected(Op::Rename, from, error) ? false : m_real.Rename(from, to, error);
    }
    bool Remove(const std::string& path, std::string& error) override {
        return Injected(Op::Remove, path, error) ? false : m_real.Remove(path, error);
    }
    bool SyncFolder(const std::string& folder, std::string& error) override {
        return m_real.SyncFolder(folder, error);
    }

private:
    struct Fault {
        Op op;
        std::string fileName;
        int left;
        int skip;
    };

    bool Injected(Op op, const std::string& path, std::string& error) {
        std::string name = path.substr(path.find_last_of('/') + 1);
        for (Fault& f : m_faults) {
            if (f.op != op || f.fileName != name || f.left == 0) continue;
            if (f.skip > 0) {
                --f.skip;
                continue;
            }
            if (f.left > 0) --f.left;
            ++m_failures;
            error = "Input/output error (injected)";
            return true;
        }
        return false;
    }

    SystemFileOps m_real;
    std::vector<Fault> m_faults;
    int m_failures = 0;
};

}  // namespace rd::test
