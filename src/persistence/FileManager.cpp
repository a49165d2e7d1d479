/*
 * Turns a file name into a path in the data folder, hands the work to the replaceable operations
 * behind Storage::Ops(), and turns a failure into a log line plus a false result. The reason for a
 * failure goes into one string shared by the whole program, which LastError returns. A success
 * does not clear that string, so a caller must read it straight after the call that failed and
 * before making another.
 */
#include "persistence/FileManager.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Storage.h"

namespace fs = std::filesystem;

namespace rd {
namespace {

// Fills the first occurrence of each slot. A slot that the text lacks is skipped, which is why
// messages with two values can leave out `c`.
std::string Format(std::string text, const std::string& a, const std::string& b, const std::string& c = {}) {
    auto put = [&text](const std::string& slot, const std::string& value) {
        size_t at = text.find(slot);
        if (at != std::string::npos) text.replace(at, slot.size(), value);
    };
    put("{0}", a);
    put("{1}", b);
    put("{2}", c);
    return text;
}

// A function-local static is built on first use, so a failure reported during start-up of other
// statics still finds a constructed string.
std::string& LastErrorRef() {
    static std::string error;
    return error;
}

// Keeps the reason for LastError and logs the message.
void Fail(const std::string& message, const std::string& error) {
    LastErrorRef() = error;
    Log::Error(message);
}

}  // namespace

const std::string& FileManager::LastError() {
    return LastErrorRef();
}

bool FileManager::IsExists(const std::string& fileName) {
    PathKind kind = PathKind::Missing;
    // The result can be ignored because Stat sets `kind` to Missing when it fails, which makes an
    // error read as "not there".
    Stat(fileName, kind);
    return kind != PathKind::Missing;
}

bool FileManager::Stat(const std::string& fileName, PathKind& kind) {
    std::string path = Storage::PathOf(fileName);
    std::string error;
    if (!Storage::Ops().Stat(path, kind, error)) {
        kind = PathKind::Missing;
        Fail(Format("Failed to exists file {0} with exception {1}", path, error), error);
        return false;
    }
    return true;
}

bool FileManager::DeleteFile(const std::string& fileName) {
    std::string path = Storage::PathOf(fileName);
    std::string error;
    if (!Storage::Ops().Remove(path, error)) {
        Fail(Format("Failed to delete file {0} with exception {1}", path, error), error);
        return false;
    }
    return true;
}

bool FileManager::WriteToFile(const std::string& fileName, const std::string& fileContents) {
    std::string path = Storage::PathOf(fileName);
    std::string error;
    if (!Storage::Ops().Write(path, fileContents, false, error)) {
        Fail(Format("Failed to write to {0} with exception {1}", path, error), error);
        return false;
    }
    return true;
}

bool FileManager::LoadFromFile(const std::string& fileName, std::string& result) {
    std::string path = Storage::PathOf(fileName);
    result.clear();
    std::string error;
    if (!Storage::Ops().Read(path, result, error)) {
        // A read that fails midway may have filled part of `result`; clearing it again keeps
        // callers from parsing half a text.
        result.clear();
        Fail(Format("Failed to read from {0} with exception {1}", path, error), error);
        return false;
    }
    return true;
}

bool FileManager::MoveFile(const std::string& fileName, const std::string& newFileName) {
    std::string from = Storage::PathOf(fileName);
    std::string to = Storage::PathOf(newFileName);
    // rename replaces the destination in one step, so no moment lacks both files; a missing
    // source fails it like any other error.
    std::string error;
    if (!Storage::Ops().Rename(from, to, error)) {
        Fail(Format("Failed to move file from {0} to {1} with exception {2}", from, to, error), error);
        return false;
    }
    return true;
}

void FileManager::DeleteAllData() {
    std::error_code ec;
    // Files go in this pass and sub-folders in the next. An entry that cannot be removed only sets
    // `ec`, which is not looked at, so it stays without a log line.
    for (const auto& entry : fs::directory_iterator(Storage::Root(), ec)) {
        // A running program holds its folder lock on this file; removing it would let a second
        // program take a lock of its own.
        if (entry.is_directory() || entry.path().filename() == DataFolderLock::kFileName) continue;
        fs::remove(entry.path(), ec);
    }
    for (const auto& entry : fs::directory_iterator(Storage::Root(), ec))
        if (entry.is_directory()) fs::remove_all(entry.path(), ec);
}

bool FileManager::WriteToTempFile(const std::string& fileName, const std::string& fileContents) {
    std::string path = Storage::PathOf(fileName + kTempSuffix);
    std::string error;
    // The `true` asks for the flush to disk that WriteToFile goes without: the contents must be on
    // disk before a rename makes this file the current one.
    if (!Storage::Ops().Write(path, fileContents, true, error)) {
        Fail(Format("Failed to write to {0} with exception {1}", path, error), error);
        return false;
    }
    return true;
}

void FileManager::SyncFolder() {
    std::string error;
    // Only a warning, and LastError stays as it was: the renames have already taken place when
    // this is called.
    if (!Storage::Ops().SyncFolder(Storage::Root(), error))
        Log::Warning("Failed to flush the data folder " + Storage::Root() + ": " + error);
}

}  // namespace rd
